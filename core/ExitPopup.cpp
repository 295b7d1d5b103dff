#include "core/ExitPopup.h"

#include "core/DictionaryManager.h"
#include "core/GameManager.h"
#include "core/LevelEvents.h"
#include "core/WarningManager.h"
#include "platform/Log.h"
#include "platform/ui/Text.h"
#include "ui/LocalizationManager.h"
#include "core/StatisticManager.h"
#include "ui/pelmoui/PelmoPopupChild.h"
#include "ui/pelmoui/PelmoUIManager.h"

namespace Scripts::Controller {

void ExitPopup::SetPanel() {
    auto* l10n = Manager::LocalizationManager::instance;
    if (questionText && l10n) questionText->text = l10n->GetLocalizedValue("level_lose_exit");
}

void ExitPopup::ExitLevel() {
    Manager::LevelEvents::Announce(&Manager::LevelEvents::interstitialDue);
    // The level's banner (a tutorial step's "Type the word ...") leaves with it.
    if (auto* banner = Manager::WarningManager::instance) banner->CloseNotification();
    auto* gm = Manager::GameManager::instance;
    if (gm && gm->puzzleType != PuzzleType::Regular) {
        // A friend's word given up ends as that level's loss: its own lose page
        // shows the word, then home. The player's own level, its counter and
        // its saved rows are not this level's and stay as they are.
        gm->ClearGuesses();
        gm->OpenLosePassToFriend();
        return;
    }
    if (gm)
        if (auto* stats = Manager::StatisticManager::instance)
            stats->SetStatistics(false, static_cast<int32_t>(gm->guesses.size()), false);
    // The given-up rows are not the next word's.
    if (gm) gm->ClearGuesses();
    auto* dict = Manager::DictionaryManager::instance;
    if (dict) dict->IncreaseLevel();
    if (auto* lose = PelmoUI::PelmoUIManager::GetPopup("Lose"); lose && lose->element().activeSelf()) lose->Close();
    PelmoUI::PelmoUIManager::Open("Main", PelmoUI::UIType::Page);
    if (gm && dict) gm->AnalyticsExitGame(dict->ActiveWordCount());
}

void ExitPopup::QuitGame() {
    platform::Log::Info("Exit!");
    if (quitApplication) quitApplication();
}

}  // namespace Scripts::Controller
