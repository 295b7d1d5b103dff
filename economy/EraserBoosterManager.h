#pragma once
#include <vector>

#include "economy/BoosterManager.h"
#include "platform/SingletonBehaviour.h"

namespace Scripts::Key {
class KeyboardButton;
}

namespace Scripts::Booster {

class EraserBoosterController;

// The eraser: greys out a key whose letter is not in the hidden word and that
// was not typed yet. The keyboard leaves erased keys alone after a brush deletion.
class EraserBoosterManager : public platform::SingletonBehaviour<EraserBoosterManager, BoosterManager> {
public:
    static constexpr const char* kFreeCountKey = "EraserBoosterInitialFreeCount";
    static constexpr const char* kTutorialKey = "EraserBoosterTutorialShow";

    EraserBoosterManager();

    EraserBoosterController* eraserBoosterController = nullptr;
    // Forgets the keys greyed in the level in play (the keyboard keeps them).
    void Reset();
    void HideButton() override;
    bool IsUsable() const override;
    // The use: picks a key, rubs it grey and charges.
    platform::Routine EraseOneKey();

protected:
    platform::Routine Use() override { return EraseOneKey(); }
    void CancelUse() override;
};

}  // namespace Scripts::Booster
