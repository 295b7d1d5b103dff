#pragma once
#include <cstdint>

#include "platform/Routine.h"
#include "platform/SingletonBehaviour.h"

namespace Scripts::Manager {

// Closes a finished regular level (and the tutorial): hides the keyboard,
// counts the played word, records a win in the statistics, shows the win
// page or, after a pause, the lose popup with the level's figures, submits
// the score to the leaderboard and finally clears the saved guesses.
class LevelEndManager : public platform::SingletonBehaviour<LevelEndManager> {
public:
    static constexpr float kWinDelaySeconds = 2.5f;
    static constexpr float kLoseDelaySeconds = 2.0f;
    static constexpr float kEndPauseSeconds = 1.0f;
    static constexpr const char* kWinPageId = "Win";
    static constexpr const char* kLosePopupId = "Lose";
    static constexpr const char* kDisplayNameKey = "SetDisplayName";

    // The streak before this level's result was recorded.
    int32_t currentStreak = 0;
    // Figures of the running level end.
    int32_t winLevel = 0;
    int32_t bestStreak = 0;
    int32_t shownStreak = 0;
    int32_t score = 0;
    // Accepted guesses of the level that ended.
    int32_t guessNumber = 0;

    void LevelEnd(bool win, bool isSkipLevel);
    // The tutorial's end (its last popup closed): the counter moves past
    // position 0 and the level counts as won with its number of guesses.
    void LevelEndFinishTutorial();
    // Counts the played word in the game data.
    void ShowLevelEndArea();
    // A newer level start drops the rest of a running level end; the saved
    // guesses of the ended level are cleared first so the new level does not
    // replay them.
    void CancelPending();
    bool isRunning() const { return pending_.IsRunning(); }

private:
    // Keeps the ended regular level's rows for a later share of the result.
    void RecordResult(bool win);
    void Begin(bool win, float delay, bool isSkipLevel);
    platform::Routine LevelEndCoroutine(bool win, float delay, bool isSkipLevel);
    platform::Routine SendLeaderBoardData(int32_t lifetimeScore, int32_t periodicScore);
    platform::RoutineHandle pending_;
    bool guessesCleared_ = true;
};

}  // namespace Scripts::Manager
