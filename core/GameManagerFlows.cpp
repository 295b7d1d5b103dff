// GameManager: starting, restarting and leaving levels, the friend-mode
// endings, the interstitial pacing between levels and the level events.
#include <chrono>

#include "core/DictionaryManager.h"
#include "core/GameManager.h"
#include "core/KeyboardManager.h"
#include "core/Languages.h"
#include "core/LevelEvents.h"
#include "core/SubmitNotificationCheck.h"
#include "core/Tile.h"
#include "core/TutorialManager.h"
#include "services/AnalyticsService.h"
#include "services/Events.h"
#include "services/RemoteConfigService.h"
#include "platform/Element.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "core/GamePlayPanel.h"
#include "core/StatisticManager.h"
#include "core/WinPanel.h"
#include "core/ExitPopup.h"
#include "ui/pelmoui/PelmoPageChild.h"
#include "ui/pelmoui/PelmoPopupChild.h"
#include "ui/pelmoui/PelmoUIManager.h"

namespace Scripts::Manager {

namespace {
constexpr const char* kGamePlayId = "GamePlay";
constexpr float kPageSettleSeconds = 0.5f;
constexpr float kRetryPauseSeconds = 0.1f;
constexpr float kBoosterDelaySeconds = 1.0f;
constexpr float kFriendWinDelaySeconds = 1.5f;
constexpr float kFriendLoseSeconds = 2.0f;
constexpr int32_t kDefaultInitialAdCount = 7;
constexpr int32_t kDefaultCapsTime = 60;

void OpenGamePage(PelmoUI::UIChildBase::Callback onOpened = {}) {
    PelmoUI::PelmoUIManager::Open(kGamePlayId, PelmoUI::UIType::Page, std::move(onOpened));
}

void SendEvent(const std::string& name) {
    if (auto* analytics = Service::AnalyticsService::instance) analytics->SendAnalyticsEvent(name);
}

void SetAllTilesNotPlayed(std::vector<GameManager::Row>& rows) {
    for (auto& row : rows)
        for (auto* tile : row) tile->ChangeStatus(TileStatus::NotPlayed, 0, 0);
}

Controller::GamePlayPanel* Header(platform::Scene& scene) { return scene.FindFirst<Controller::GamePlayPanel>(); }
}  // namespace

void GameManager::RunFlow(platform::Routine routine) {
    StopRoutine(flow_);
    flow_ = StartRoutine(std::move(routine));
}

// ------------------------------------------------------------ next level

void GameManager::NextWord() {
    auto* config = Service::RemoteConfigService::instance;
    const int32_t initialAdCount = config ? config->initialAdCount : kDefaultInitialAdCount;
    const int32_t capsTime = config ? config->capsTime : kDefaultCapsTime;
    // From `initialAdCount` on, the first next level of a run asks for an
    // interstitial, and later ones once `capsTime` seconds have passed.
    if (DictionaryManager::CurrentLevelCounter() >= initialAdCount && (!_isShowAdFirst || CheckAdTime())) {
        LevelEvents::Announce(&LevelEvents::interstitialDue);
        _adWaitingTime = capsTime;
        SetFinishTime(capsTime);
    }
    StartGame();
}

void GameManager::SetFinishTime(int32_t addTime) {
    _finishTimeAndShowAd = std::chrono::system_clock::now() + std::chrono::seconds(addTime);
    _isShowAdFirst = true;
}

bool GameManager::CheckAdTime() const { return _finishTimeAndShowAd - std::chrono::system_clock::now() <= std::chrono::system_clock::duration::zero(); }

void GameManager::StartGame() {
    auto* tutorial = TutorialManager::instance;
    if (tutorial) tutorial->CloseTutorialPanel();
    isTutorial = false;
    if (DictionaryManager::CurrentLevelCounter() == 0 && tutorial) {
        tutorial->InitTutorial();
        if (!isTestNextTutorial) {
            isTutorial = true;
            StartGame(tutorial->activeTutorialData.answer, true);
            return;
        }
    }
    auto* dict = DictionaryManager::instance;
    std::u16string word = dict ? dict->GetWord() : std::u16string();
    if (word.empty()) return platform::Log::Error("no level word for level " + std::to_string(DictionaryManager::CurrentLevelCounter()));
    StartGame(word, false);
}

void GameManager::StartGame(const std::u16string& answerParam, bool tutorial) {
    if (tutorial) return RunFlow(StartTutorial(answerParam));
    LevelEvents::Announce(&LevelEvents::regularLevelStarting);
    RunFlow(StartGameCoroutine(answerParam));
}

platform::Routine GameManager::StartGameCoroutine(std::u16string answerParam) {
    BuildLevel(PuzzleType::Regular, answerParam, false);
    co_await platform::EndOfFrame();

    ResetEntry();
    ReadSavedGuesses();
    OpenGamePage();
    co_await platform::WaitSeconds(kPageSettleSeconds);

    if (guesses.empty()) SetAllTilesNotPlayed(words);
    InitGamePlayElements();
    AnimateCurrentGuess(0);
    AnalyticsReach(DictionaryManager::CurrentLevelCounter() + 1);
}

void GameManager::InitGamePlayElements() {
    if (auto* keyboard = KeyboardManager::instance) keyboard->ShowAndReset();
    LoadGuessesWords();
    ShowBoosterButtons(kBoosterDelaySeconds);
}

platform::Routine GameManager::StartTutorial(std::u16string answerParam) {
    BuildLevel(PuzzleType::Regular, answerParam, true);
    co_await platform::EndOfFrame();

    ResetEntry();
    if (auto* keyboard = KeyboardManager::instance) keyboard->ShowAndReset();
    OpenGamePage();
    co_await platform::WaitSeconds(kPageSettleSeconds);

    AnimateCurrentGuess(0);
    if (auto* tutorial = TutorialManager::instance) tutorial->TutorialStartPanelOpen();
    AnalyticsReach(1);
}

void GameManager::ShowBoosterButtons(float delay) { LevelEvents::Announce(&LevelEvents::boostersShown, delay); }

void GameManager::HideBoosterButtons() { LevelEvents::Announce(&LevelEvents::boostersHidden); }

void GameManager::RestartLevelInPlay() {
    if (isTutorial || puzzleType != PuzzleType::Regular) return;
    if (PelmoUI::PelmoUIManager::ActivePageId() != kGamePlayId) return;
    auto* dict = DictionaryManager::instance;
    std::u16string word = dict ? dict->GetWord() : std::u16string();
    if (word.empty()) return;
    RunFlow(StartGameCoroutine(word));
}

// ----------------------------------------------------------------- retry

void GameManager::RetryGame() { RunFlow(RetryGameCoroutine()); }

platform::Routine GameManager::RetryGameCoroutine() {
    // The same word again, with an empty grid and fresh keys; the saved
    // list is already empty after the loss.
    SetAllTilesNotPlayed(words);
    guesses.clear();
    co_await platform::WaitSeconds(kRetryPauseSeconds);

    BuildLevel(PuzzleType::Regular, answer, false);
    if (auto* keyboard = KeyboardManager::instance) keyboard->Show();
    collectedWord.clear();
    if (submitNotificationCheck) submitNotificationCheck->ResetText();
    co_await platform::NextFrame();

    if (auto* keyboard = KeyboardManager::instance) keyboard->ResetKeyBoard();
    AnimateCurrentGuess(0);
    OpenGamePage([] {
        if (auto* gm = GameManager::instance) gm->ShowBoosterButtons(kBoosterDelaySeconds);
    });
}

// ----------------------------------------------------------- friend modes

void GameManager::StartGameForChallengeFriend(const std::u16string& answerParam, PuzzleType type,
                                              const std::string& language) {
    RunFlow(ChallengeFriendCoroutine(answerParam, type, language));
}

platform::Routine GameManager::ChallengeFriendCoroutine(std::u16string answerParam, PuzzleType type,
                                                        std::string language) {
    BuildLevel(type, answerParam, false);
    OpenGamePage();
    if (auto* popup = PelmoUI::PelmoUIManager::GetPopup("PassToAFriend"); popup && popup->element().activeSelf())
        popup->Close();
    co_await platform::EndOfFrame();

    ResetEntry();
    InitGamePlayElements();
    auto* keyboard = KeyboardManager::instance;
    if (keyboard && type == PuzzleType::ChallengeAFriend && !language.empty()) keyboard->Show(language);
    co_await platform::WaitSeconds(kPageSettleSeconds);

    // The title follows the mode (the friend-word panel and a received link
    // start with the same mode they pass here).
    auto* header = Header(scene());
    if (type == PuzzleType::ChallengeAFriend) {
        if (header) header->SetTitleKey("challenge_a_friend_button_label");
        if (auto* dict = DictionaryManager::instance) co_await dict->LoadAllWordListForChallenge(language);
    } else if (header) {
        header->SetTitleKey("pass_to_friend_button_label");
    }
    co_await platform::WaitSeconds(kPageSettleSeconds);

    if (auto* k = KeyboardManager::instance) k->ResetKeyBoard();
    AnimateCurrentGuess(0);
}

void GameManager::OpenWinPassToFriendPage() { RunFlow(OpenWinPassToFriendCoroutine()); }

platform::Routine GameManager::OpenWinPassToFriendCoroutine() {
    if (auto* page = PelmoUI::PelmoUIManager::GetPage("WinPasstoFriend"))
        if (auto* panel = page->element().GetComponent<Controller::WinPanel>()) panel->SetPanelPassToFriend();
    co_await platform::WaitSeconds(kFriendWinDelaySeconds);
    PelmoUI::PelmoUIManager::Open("WinPasstoFriend", PelmoUI::UIType::Page);
}

void GameManager::OpenLosePassToFriend() { RunFlow(OpenLosePassToFriendCoroutine()); }

platform::Routine GameManager::OpenLosePassToFriendCoroutine() {
    // The lose page shows the word as the win page does.
    if (auto* page = PelmoUI::PelmoUIManager::GetPage("LosePassToFriend"))
        if (auto* panel = page->element().GetComponent<Controller::WinPanel>()) panel->SetPanelPassToFriend();
    PelmoUI::PelmoUIManager::Open("LosePassToFriend", PelmoUI::UIType::Page);
    co_await platform::WaitSeconds(kFriendLoseSeconds);
    PelmoUI::PelmoUIManager::Open("Main", PelmoUI::UIType::Page);
}

// ------------------------------------------------- leaving and statistics

void GameManager::OpenExitPopup() {
    if (auto* popup = PelmoUI::PelmoUIManager::GetPopup("LevelExit"))
        if (auto* exit = popup->element().GetComponent<Controller::ExitPopup>()) exit->SetPanel();
    PelmoUI::PelmoUIManager::Open("LevelExit", PelmoUI::UIType::Popup);
}

void GameManager::OpenStatisticPage(const std::string& whichPage) {
    if (auto* stats = StatisticManager::instance) stats->OpenStatisticPage(whichPage);
}

// ---------------------------------------------------------------- events

void GameManager::AnalyticsReach(int32_t level) {
    SendEvent(Service::Events::LevelReached(Util::Languages::Current(), level));
}
void GameManager::AnalyticsWinGame(int32_t level) {
    SendEvent(Service::Events::LevelWon(Util::Languages::Current(), level));
}
void GameManager::AnalyticsFailGame(int32_t level) {
    SendEvent(Service::Events::LevelFailed(Util::Languages::Current(), level));
}
void GameManager::AnalyticsAgainRewardedGame(int32_t level) {
    SendEvent(Service::Events::LevelRetriedByRewarded(Util::Languages::Current(), level));
}
void GameManager::AnalyticsExitGame(int32_t level) {
    SendEvent(Service::Events::LevelExited(Util::Languages::Current(), level));
}
void GameManager::AnalyticsBoosterShowLetter(int32_t level) {
    SendEvent(Service::Events::BulbUsed(Util::Languages::Current(), level));
}
void GameManager::AnalyticsBoosterEraseLetter(int32_t level) {
    SendEvent(Service::Events::EraserUsed(Util::Languages::Current(), level));
}
void GameManager::AnalyticsBoosterLineErase(int32_t level) {
    SendEvent(Service::Events::BrushUsed(Util::Languages::Current(), level));
}

}  // namespace Scripts::Manager
