#pragma once
#include <vector>

#include "economy/BoosterManager.h"
#include "platform/SingletonBehaviour.h"

namespace Scripts::Booster {

class BulbBoosterController;

// The bulb: reveals one letter of the hidden word in a column of the current
// row the player has not found yet; from then on that column's empty tiles
// show the letter in every row.
class BulbBoosterManager : public platform::SingletonBehaviour<BulbBoosterManager, BoosterManager> {
public:
    static constexpr const char* kFreeCountKey = "BulbBoosterInitialFreeCount";
    static constexpr const char* kTutorialKey = "BulbBoosterTutorialShow";

    BulbBoosterManager();

    BulbBoosterController* bulbBoosterController = nullptr;
    // Forgets the columns revealed in the level in play (the grid keeps them).
    void Reset();
    void HideButton() override;
    bool IsUsable() const override;
    // The use: clears the typed letters, picks a column, runs the strip and charges.
    platform::Routine RevealOneLetter();

protected:
    platform::Routine Use() override { return RevealOneLetter(); }
    void CancelUse() override;
};

}  // namespace Scripts::Booster
