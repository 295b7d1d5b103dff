#include "core/LevelEndManager.h"

#include "core/DictionaryManager.h"
#include "core/GameManager.h"
#include "core/Languages.h"
#include "core/WarningManager.h"
#include "economy/GameDataController.h"
#include "shell/StatisticManager.h"
#include "platform/Log.h"
#include "platform/Utf.h"

namespace Scripts::Manager {

void LevelEndManager::LevelEnd(bool win, bool isSkipLevel) {
    platform::Log::Info(std::string("level ended: ") + (win ? "won" : "lost") + (isSkipLevel ? " (skipped)" : ""));
    if (win)
        if (auto* dict = DictionaryManager::instance) dict->IncreaseLevel();
    ShowOutcome(win);
}

void LevelEndManager::LevelEndFinishTutorial() {
    if (auto* dict = DictionaryManager::instance) dict->IncreaseLevel();
    size_t guesses = GameManager::instance ? GameManager::instance->guesses.size() : 0;
    platform::Log::Info("level ended: won (tutorial)");
    RecordStatistics(true, static_cast<int>(guesses));
    ShowOutcome(true);
}

void LevelEndManager::ShowLevelEndArea() {
    ++playedWords;
    if (auto* data = Controller::GameDataController::instance) data->IncreasePlayedWord();
}

void LevelEndManager::RecordStatistics(bool win, int guessNumber) {
    platform::Log::Info(std::string("statistics: ") + (win ? "won" : "lost") + " with " + std::to_string(guessNumber) +
                        " guesses");
    if (auto* stats = StatisticManager::instance) stats->SetStatistics(win, guessNumber, false);
}

void LevelEndManager::ShowOutcome(bool win) {
    ++endedLevels;
    ShowLevelEndArea();
    lastWin = win;
    if (auto* banner = WarningManager::instance) {
        std::string message = Util::Languages::Text(win ? "win_title" : "lose_title");
        if (!win && GameManager::instance)
            message += " " + Util::Languages::Text("the_word_was") + " " + platform::Utf::ToUtf8(GameManager::instance->answer);
        banner->OpenNotification(message);
    }
    if (!isActiveAndEnabled()) return;
    StopRoutine(pending_);
    pending_ = StartRoutine(NextLevelAfterPause());
}

platform::Routine LevelEndManager::NextLevelAfterPause() {
    co_await platform::WaitSeconds(kPauseSeconds);
    if (auto* banner = WarningManager::instance) banner->CloseNotification();
    if (auto* gm = GameManager::instance) gm->ClearGuesses();
    if (startNextLevel) startNextLevel();
}

}  // namespace Scripts::Manager
