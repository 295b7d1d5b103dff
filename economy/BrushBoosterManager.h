#pragma once
#include "platform/SingletonBehaviour.h"

namespace Scripts::Booster {

// The brush booster: wipes the last guess off the grid.
class BrushBoosterManager : public platform::SingletonBehaviour<BrushBoosterManager> {
public:
    void ShowButton(float /*delay*/) {}
    void HideButton() {}
    void DecideAndShowBrushTutorial() {}
    void UpdateButtonUIAppearance() {}
};

}  // namespace Scripts::Booster
