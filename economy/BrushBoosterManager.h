#pragma once
#include "economy/BoosterManager.h"
#include "platform/SingletonBehaviour.h"

namespace Scripts::Booster {

class BrushBoosterController;

// The brush: wipes the last accepted guess off the grid and gives the player
// that row back.
class BrushBoosterManager : public platform::SingletonBehaviour<BrushBoosterManager, BoosterManager> {
public:
    static constexpr const char* kFreeCountKey = "BrushBoosterInitialFreeCount";
    static constexpr const char* kTutorialKey = "BrushBoosterTutorialShow";
    static constexpr float kTutorialDelay = 0.75f;

    BrushBoosterManager();

    BrushBoosterController* _brushBoosterController = nullptr;

    // After a wrong guess moved the cursor on: the one-time tutorial, as soon
    // as the brush can act.
    void DecideAndShowBrushTutorial();
    bool IsUsable() const override;
    // The use: the wipe and the deletion, then the charge.
    platform::Routine DeleteLastGuess();

protected:
    platform::Routine Use() override { return DeleteLastGuess(); }
    void CancelUse() override;
};

}  // namespace Scripts::Booster
