#pragma once
#include <vector>

#include "platform/SingletonBehaviour.h"

namespace Scripts::Booster {

// The bulb booster: reveals one letter of the hidden word. The button and the
// reveal come with the boosters; the level already reads the revealed columns.
class BulbBoosterManager : public platform::SingletonBehaviour<BulbBoosterManager> {
public:
    std::vector<int> revealedIndexes;
    void ShowButton(float /*delay*/) {}
    void HideButton() {}
    void UpdateButtonUIAppearance() {}
    void Reset() { revealedIndexes.clear(); }
};

}  // namespace Scripts::Booster
