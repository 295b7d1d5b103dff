#include "core/LevelEndManager.h"

#include <exception>
#include <memory>

#include "core/DictionaryManager.h"
#include "core/GameManager.h"
#include "core/KeyboardManager.h"
#include "core/Languages.h"
#include "core/LevelEvents.h"
#include "services/GameDataController.h"
#include "platform/Element.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "ui/PlayerOptions.h"
#include "core/StatisticManager.h"
#include "core/LevelResult.h"
#include "core/LosePagePanel.h"
#include "core/WinPanel.h"
#include "ui/pelmoui/PelmoPageChild.h"
#include "ui/pelmoui/PelmoPopupChild.h"
#include "ui/pelmoui/PelmoUIManager.h"

namespace Scripts::Manager {

void LevelEndManager::LevelEnd(bool win, bool isSkipLevel) {
    platform::Log::Info(std::string("level ended: ") + (win ? "won" : "lost") + (isSkipLevel ? " (skipped)" : ""));
    try {
        RecordResult(win);
        // The counter moves before anything shows, so leaving the game now
        // still brings the player to the next word.
        if (win)
            if (auto* dict = DictionaryManager::instance) dict->IncreaseLevel();
        Begin(win, win ? kWinDelaySeconds : kLoseDelaySeconds, false);
    } catch (const std::exception& e) {
        platform::Log::Error(std::string("level end failed: ") + e.what());
    }
}

void LevelEndManager::RecordResult(bool win) {
    auto* gm = GameManager::instance;
    if (!gm || gm->isTutorial) return;
    LevelResult result;
    result.level = DictionaryManager::CurrentLevelCounter() + 1;
    result.won = win;
    result.hardMode = PlayerOptions::HardMode();
    for (const auto& row : gm->ScoredRows()) result.rows.push_back(row.statuses);
    result.Store(platform::PreferenceStore::Current());
}

void LevelEndManager::LevelEndFinishTutorial() {
    platform::Log::Info("level ended: won (tutorial)");
    if (auto* dict = DictionaryManager::instance) dict->IncreaseLevel();
    Begin(true, 0, false);
}

void LevelEndManager::ShowLevelEndArea() {
    if (auto* data = Controller::GameDataController::instance) data->IncreasePlayedWord();
}

void LevelEndManager::CancelPending() {
    if (!pending_.IsRunning()) return;
    StopRoutine(pending_);
    if (!guessesCleared_)
        if (auto* gm = GameManager::instance) gm->ClearGuesses();
    guessesCleared_ = true;
}

void LevelEndManager::Begin(bool win, float delay, bool isSkipLevel) {
    CancelPending();
    guessesCleared_ = false;
    // The sequence runs at once up to its first wait, so the guess count is
    // read before the level's own code clears the guesses.
    pending_ = StartRoutine(LevelEndCoroutine(win, delay, isSkipLevel));
}

platform::Routine LevelEndManager::LevelEndCoroutine(bool win, float delay, bool isSkipLevel) {
    if (auto* keyboard = KeyboardManager::instance) keyboard->Hide();
    if (auto* level = GameManager::instance) level->HideBoosterButtons();
    ShowLevelEndArea();

    auto* gm = GameManager::instance;
    auto* stats = StatisticManager::instance;
    guessNumber = gm ? static_cast<int32_t>(gm->guesses.size()) : 0;
    currentStreak = stats ? stats->currentStreak : 0;
    if (win && stats) {
        platform::Log::Info("statistics: won with " + std::to_string(guessNumber) + " guesses");
        stats->SetStatistics(true, guessNumber, isSkipLevel);
        if (PlayerOptions::HardMode() && gm && !gm->isTutorial) stats->RecordHardModeWin();
    }
    winLevel = stats ? stats->winLevel() : 0;
    bestStreak = stats ? stats->bestStreak : 0;
    shownStreak = win && stats ? stats->currentStreak : currentStreak;
    score = bestStreak + winLevel;
    // What this level earned this week: a loss records nothing, so the points
    // of the statistics' last update (an earlier win) are not counted again.
    int32_t periodicScore = win && stats ? stats->periodicScore : 0;

    co_await platform::WaitSeconds(delay);

    if (win) {
        if (auto* page = PelmoUI::PelmoUIManager::GetPage(kWinPageId))
            if (auto* panel = page->element().GetComponent<Controller::WinPanel>())
                panel->SetPanel(score, winLevel, shownStreak, bestStreak);
        PelmoUI::PelmoUIManager::Open(kWinPageId, PelmoUI::UIType::Page);
        if (auto* level = GameManager::instance) level->AnalyticsWinGame(DictionaryManager::CurrentLevelCounter());
    } else {
        if (auto* popup = PelmoUI::PelmoUIManager::GetPopup(kLosePopupId))
            if (auto* panel = popup->element().GetComponent<Controller::LosePagePanel>()) panel->SetPanel();
        PelmoUI::PelmoUIManager::Open(kLosePopupId, PelmoUI::UIType::Popup);
        if (auto* level = GameManager::instance) level->AnalyticsFailGame(DictionaryManager::CurrentLevelCounter());
    }

    co_await SendLeaderBoardData(score, periodicScore);

    if (auto* gameManager = GameManager::instance) gameManager->ClearGuesses();
    guessesCleared_ = true;
    co_await platform::WaitSeconds(kEndPauseSeconds);
}

// The score submission; the step ends when it has answered, whatever the
// outcome.
platform::Routine LevelEndManager::SendLeaderBoardData(int32_t lifetimeScore, int32_t periodicScore) {
    if (!LevelEvents::Heard(&LevelEvents::scoreSubmitted)) co_return;
    auto finished = std::make_shared<bool>(false);
    LevelEvents::Announce(&LevelEvents::scoreSubmitted, lifetimeScore, periodicScore,
                          std::function<void()>([finished] { *finished = true; }));
    bool* flag = finished.get();
    co_await platform::WaitUntil([flag] { return *flag; });
}

}  // namespace Scripts::Manager
