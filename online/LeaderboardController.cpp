#include "online/LeaderboardController.h"

#include <algorithm>
#include <ctime>

#include "core/DictionaryManager.h"
#include "core/Languages.h"
#include "online/BackendController.h"
#include "services/RemoteConfigService.h"
#include "online/WeeklyPoints.h"
#include "platform/Element.h"
#include "platform/ElementTweens.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/Scene.h"
#include "platform/ui/Button.h"
#include "ui/LocalizedText.h"
#include "ui/pelmoui/PelmoPageChild.h"
#include "ui/pelmoui/PelmoUIManager.h"

namespace Scripts::Controller {

namespace tw = platform::tweens;
using Service::BackendController;

int32_t LeaderboardController::StartLevel() {
    auto* config = Service::RemoteConfigService::instance;
    return config ? config->LeaderboardStartLevel : kDefaultStartLevel;
}

void LeaderboardController::Start() {
    if (LevelBubble) tw::Scale(*LevelBubble, {0, 0, 0}, duration);
}

void LeaderboardController::OnEnable() { LeaderboardOpenCheck(); }

// The start level may arrive from the remote configuration while the page shows.
void LeaderboardController::Update() {
    if (Manager::DictionaryManager::CurrentLevelCounter() != checkedLevel_ || StartLevel() != checkedStart_)
        LeaderboardOpenCheck();
}

void LeaderboardController::LeaderboardOpenCheck() {
    checkedLevel_ = Manager::DictionaryManager::CurrentLevelCounter();
    checkedStart_ = StartLevel();
    locked_ = checkedLevel_ < checkedStart_;
    if (lockedImage) lockedImage->SetActive(locked_);
    if (!leaderBoardButton) return;
    leaderBoardButton->RemoveAllListeners();
    if (locked_) leaderBoardButton->AddListener([this] { LeaderboardLockedButton(); });
    else leaderBoardButton->AddListener([this] { OpenLeaderBoardPanel(); });
}

void LeaderboardController::LeaderboardLockedButton() { ShowBubble("leaderboard_locked"); }

void LeaderboardController::ShowBubble(const char* key) {
    if (!LevelBubble) return;
    if (bubbleText) bubbleText->SetKey(key);
    scene().tweens().Kill(LevelBubble->id());
    auto seq = scene().tweens().Sequence().SetTarget(LevelBubble->id());
    seq.Append(tw::Scale(*LevelBubble, {1, 1, 1}, duration));
    seq.AppendInterval(waitingDuration);
    seq.Append(tw::Scale(*LevelBubble, {0, 0, 0}, duration));
}

void LeaderboardController::OpenLeaderBoardPanel() {
    auto* backend = BackendController::instance;
    // Without a connection the bubble says why nothing opens.
    if (!backend || !backend->IsConnected) return ShowBubble("no_internet");
    if (platform::PreferenceStore::Current().HasKey(kDisplayNameKey)) return ReceiveTopLifeTimeLeaderBoard();
    PelmoUI::PelmoUIManager::Open(kUserNamePopupId, PelmoUI::UIType::Popup);
}

void LeaderboardController::SendLeaderBoardData(int32_t score, int32_t periodicScore,
                                                std::function<void(const std::string&)> done) {
    std::function<int64_t()> now = clock;
    if (!now) now = [] { return static_cast<int64_t>(std::time(nullptr)); };
    // The level's points count this week even when nothing can be sent now.
    Service::WeeklyPoints::Add(periodicScore, now());
    auto* backend = BackendController::instance;
    if (!backend || Manager::DictionaryManager::CurrentLevelCounter() < StartLevel() ||
        !platform::PreferenceStore::Current().HasKey(kDisplayNameKey)) {
        if (done) done(kNotReady);
        return;
    }
    Service::BackendLeaderboardData data;
    data.lifetimeScore = score;
    data.displayName = backend->Account.user.displayName;
    data.avatarIndex = 0;
    data.regionSuffix = Util::Languages::Current();
    SubmitWeek(data, kMaxSubmissions, now, std::move(done));
}

// The backend takes at most kPeriodicStep weekly points a submission: the
// week's points still to be sent go in steps, the rest with the next level
// end when the calls run out or one fails.
void LeaderboardController::SubmitWeek(Service::BackendLeaderboardData data, int32_t callsLeft,
                                       std::function<int64_t()> now, std::function<void(const std::string&)> done) {
    auto* backend = BackendController::instance;
    if (!backend) {
        if (done) done(std::string());
        return;
    }
    const int32_t step = std::min(Service::WeeklyPoints::Pending(now()), kPeriodicStep);
    data.periodicScore = step;
    backend->SendLeaderboardData(data, [data, step, callsLeft, now, done](const std::string& reply) {
        if (reply.empty()) {
            if (done) done(reply);
            return;
        }
        Service::WeeklyPoints::Sent(step, now());
        if (step == 0 || callsLeft <= 1 || Service::WeeklyPoints::Pending(now()) == 0) {
            if (done) done(reply);
            return;
        }
        SubmitWeek(data, callsLeft - 1, now, done);
    });
}

void LeaderboardController::ReceiveTopLifeTimeLeaderBoard() {
    ReceiveData(BackendController::REGIONAL_LIFETIME_LEADERBOARD_NAME_PREFIX(), LeaderboardPanel::View::Lifetime);
}

void LeaderboardController::ReceiveTopPeriodicLeaderBoard() {
    ReceiveData(BackendController::REGIONAL_PERIODIC_LEADERBOARD_NAME_PREFIX(), LeaderboardPanel::View::Periodic);
}

LeaderboardPanel* LeaderboardController::Panel() const {
    auto* page = PelmoUI::PelmoUIManager::GetPage(LeaderboardPanel::kPageId);
    return page ? page->element().GetComponent<LeaderboardPanel>() : nullptr;
}

void LeaderboardController::ReceiveData(const std::string& leaderboardName, LeaderboardPanel::View view,
                                        std::function<void(bool)> done) {
    auto* backend = BackendController::instance;
    if (!backend) {
        if (done) done(false);
        return;
    }
    const uint64_t serial = ++readSerial_;
    backend->ReceiveLeaderboardTopLifeTimeData(
        leaderboardName, [this, serial, leaderboardName, view, done](std::optional<std::vector<Service::LeaderboardData>> rows) {
            // A later read (another view, a new opening) wins over this one.
            if (serial != readSerial_ || !rows) {
                if (!rows) platform::Log::Warning("leaderboard " + leaderboardName + " not read; the page stays closed");
                if (done) done(false);
                return;
            }
            auto* panel = Panel();
            if (!panel) {
                if (done) done(false);
                return;
            }
            panel->SetView(view);
            panel->SetDefaultLeaderBoardPanel(*rows);
            panel->SetUserData(std::nullopt);  // until this board's own row is read
            PelmoUI::PelmoUIManager::Open(LeaderboardPanel::kPageId, PelmoUI::UIType::Page);
            if (done) done(true);
            auto* backend = BackendController::instance;
            if (!backend) return;
            backend->GetUserRank(leaderboardName, [this, serial](std::optional<Service::LeaderboardData> own) {
                if (serial != readSerial_) return;
                if (auto* p = Panel()) p->SetUserData(own);
            });
        });
}

void LeaderboardController::TestNamePanelOpen() {
    PelmoUI::PelmoUIManager::Open(kUserNamePopupId, PelmoUI::UIType::Popup);
}

}  // namespace Scripts::Controller
