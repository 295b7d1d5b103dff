#pragma once
#include <functional>

#include "platform/Routine.h"
#include "platform/SingletonBehaviour.h"

namespace Scripts::Manager {

// Runs the closing sequence of a regular level. Until the win page and the
// lose popup exist it keeps a short loop going: the outcome shows in the
// banner, a win advances the level counter, and after a pause the next
// level starts.
class LevelEndManager : public platform::SingletonBehaviour<LevelEndManager> {
public:
    static constexpr float kPauseSeconds = 2.0f;

    void LevelEnd(bool win, bool isSkipLevel);
    // Drops a pending start of the next level (another level started first).
    void CancelPending() { StopRoutine(pending_); }

    // Starts the next regular level (set by the scene's assembly).
    std::function<void()> startNextLevel;
    int endedLevels = 0;
    bool lastWin = false;

private:
    platform::Routine NextLevelAfterPause();
    platform::RoutineHandle pending_;
};

}  // namespace Scripts::Manager
