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
    // The tutorial's end (its last popup closed): the counter moves past
    // position 0 and the level counts as won with its number of guesses.
    void LevelEndFinishTutorial();
    // Counts the played word in the game data.
    void ShowLevelEndArea();
    // Records the result in the statistics (and the log).
    void RecordStatistics(bool win, int guessNumber);
    // Drops a pending start of the next level (another level started first).
    void CancelPending() { StopRoutine(pending_); }

    // Starts the next regular level (set by the scene's assembly).
    std::function<void()> startNextLevel;
    int endedLevels = 0;
    int playedWords = 0;  // level ends counted in this run
    bool lastWin = false;

private:
    void ShowOutcome(bool win);
    platform::Routine NextLevelAfterPause();
    platform::RoutineHandle pending_;
};

}  // namespace Scripts::Manager
