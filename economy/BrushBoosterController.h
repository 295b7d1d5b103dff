#pragma once
#include <string>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Routine.h"
#include "platform/tween/Sequence.h"

namespace platform {
class Element;
}

namespace Scripts::Controller {
class Tile;
}

namespace Scripts::Booster {

// The brush's wipe and the deletion it ends with: copies of the last guess's
// tiles stand in for the row, the brush flies over them and wipes them one by
// one from right to left, each copy dissolving away; then the guess is taken
// back and its row is the current row again. The controller's element is the brush.
class BrushBoosterController : public platform::Behaviour {
public:
    static constexpr float kCopyScale = 1.08f;
    static constexpr float kSettleSeconds = 1.5f;
    static constexpr float kCopyRemoveDelay = 1.0f;

    platform::Element* GamePlay = nullptr;            // the page the brush and the copies are drawn on
    platform::Element* BrushBoosterButton = nullptr;  // where the brush flies back to
    std::string _dissolve = "_dissolve";              // the dissolve's transition pattern
    float flipDuration = 0.5f;                        // the unit of one tile's wipe
    float moveToTileDuration = 0.3f;                  // the brush's flights and the copies' lift

    // Wipes the last guess and deletes it (17 s with the default durations).
    platform::Routine AnimateCoroutine();
    bool running() const { return running_; }
    // The last wipe reached its deletion.
    bool wiped() const { return wiped_; }
    // Ends a wipe at once (the level is left): nothing is deleted.
    void Cancel();

private:
    platform::Routine WipeCopy(Controller::Tile* copy, float h);
    platform::Routine RemoveLater(platform::Element* copy);
    void DeleteLastGuess();
    void GoHome();

    std::vector<platform::Element*> copies_;
    std::vector<Controller::Tile*> rowTiles_;
    platform::Sequence sequence_;
    bool running_ = false;
    bool wiped_ = false;
};

}  // namespace Scripts::Booster
