#include "online/UserNamePanel.h"

#include <memory>

#include "core/StatisticManager.h"
#include "online/BackendController.h"
#include "online/LeaderboardController.h"
#include "online/UserNameRule.h"
#include "platform/Element.h"
#include "platform/ElementTweens.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/Scene.h"
#include "platform/ui/TextInput.h"
#include "ui/LocalizedText.h"
#include "ui/pelmoui/PelmoPopupChild.h"
#include "ui/pelmoui/PelmoUIManager.h"

namespace Scripts::Controller {

namespace tw = platform::tweens;
using Service::BackendController;

void UserNamePanel::Start() {
    if (notificationText) tw::Scale(*notificationText, {0, 0, 0}, kNotificationSeconds);
}

// Each opening starts on the name field.
void UserNamePanel::OnEnable() {
    if (userName) userName->Focus();
}

void UserNamePanel::HideNotification() {
    if (!notificationText) return;
    scene().tweens().Kill(notificationText->id());
    tw::Scale(*notificationText, {0, 0, 0}, kNotificationSeconds);
}

void UserNamePanel::ShowNotification() { ShowReason("username_taken"); }

void UserNamePanel::ShowReason(const char* key) {
    if (!notificationText) return;
    if (notificationLabel) notificationLabel->SetKey(key);
    scene().tweens().Kill(notificationText->id());
    tw::Scale(*notificationText, {1, 1, 1}, kNotificationSeconds);
    if (userName) userName->Focus();  // ready for another name
}

void UserNamePanel::Refuse(const char* key) {
    NotificationUserName();
    ShowReason(key);
}

void UserNamePanel::Refused(char32_t c) {
    Refuse(Service::UserNameRule::Allows(c) ? "username_too_long" : "username_bad_character");
}

void UserNamePanel::NotificationUserName() {
    if (shakeInput) shakeInput();
    if (userName) userName->Focus();
}

void UserNamePanel::SendUserName() {
    if (busy_) return;
    HideNotification();
    const std::string name = userName ? userName->text() : std::string();
    if (auto verdict = Service::UserNameRule::Check(name); verdict != Service::UserNameRule::Verdict::Ok)
        return Refuse(Service::UserNameRule::MessageKey(verdict));
    auto* backend = BackendController::instance;
    if (!backend) return Refuse("username_failed");
    busy_ = true;
    auto alive = std::weak_ptr<int>(alive_);
    backend->CheckUser(name, [this, name, alive](const platform::BackendResult<bool>& free) {
        if (alive.expired()) return;
        if (!free.ok) {
            platform::Log::Error("Error: " + free.error.ToString());
            busy_ = false;
            return Refuse(ReasonOf(free.error));
        }
        if (!free.value) {
            busy_ = false;
            return ShowNotification();
        }
        auto* backend = BackendController::instance;
        if (!backend) return Finish(false);
        backend->UpdateUserData(name, 0, [this, alive](bool updated) {
            if (alive.expired()) return;
            if (!updated) {
                busy_ = false;
                auto* backend = BackendController::instance;
                const platform::BackendError error = backend ? backend->lastUserUpdateError : platform::BackendError{};
                // A name taken meanwhile (or too like a taken one) is the taken notice.
                if (error.status == 409) return ShowNotification();
                return Refuse(ReasonOf(error));
            }
            auto& store = platform::PreferenceStore::Current();
            store.SetInt(LeaderboardController::kDisplayNameKey, 1);
            store.Save();
            auto* leaderboard = LeaderboardController::instance;
            auto* stats = Manager::StatisticManager::instance;
            if (!leaderboard) return Finish(true);
            // The points of the levels played so far are in this week's tally
            // already: nothing is added, the tally goes up.
            leaderboard->SendLeaderBoardData(stats ? stats->Score() : 0, 0,
                                             [this, alive](const std::string&) {
                                                 if (alive.expired()) return;
                                                 Finish(true);
                                             });
        });
    });
}

// What the player is told of a failed server call.
const char* UserNamePanel::ReasonOf(const platform::BackendError& error) {
    if (error.status == 400) return "username_refused";
    if (error.status == 429) return "username_wait";
    return "username_failed";
}

void UserNamePanel::Finish(bool ok) {
    busy_ = false;
    if (!ok) return Refuse("username_failed");
    if (auto* leaderboard = LeaderboardController::instance) leaderboard->ReceiveTopLifeTimeLeaderBoard();
    if (auto* popup = element().GetComponent<PelmoUI::PelmoPopupChild>()) popup->Close();
}

}  // namespace Scripts::Controller
