#include "shell/settings/SettingsState.h"

#include <chrono>
#include <ctime>
#include <string>

#include "online/GDPRController.h"
#include "online/NotificationManager.h"
#include "online/RateManager.h"
#include "platform/PreferenceStore.h"
#include "platform/services/LocalNotifications.h"
#include "ui/PlayerOptions.h"
#include "ui/ThemeManager.h"
#include "ui/pelmoui/PelmoUIManager.h"

namespace Scripts::Shell {

using nlohmann::json;

namespace {
// Local time as "YYYY-MM-DDTHH:MM:SS".
std::string LocalTimeText(std::chrono::system_clock::time_point t) {
    const std::time_t tt = std::chrono::system_clock::to_time_t(t);
    std::tm tm{};
    localtime_r(&tt, &tm);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y-%m-%dT%H:%M:%S", &tm);
    return buffer;
}

bool PopupOpen(const char* id) {
    for (const auto& open : PelmoUI::PelmoUIManager::ActivePopupIds())
        if (open == id) return true;
    return false;
}
}  // namespace

void SettingsState::AddTo(json& state) {
    // The choices themselves, as the switches show them whenever the popup opens.
    state["settings"] = {
        {"theme", Theme::ActiveThemeIndexOrDefault() == 0},
        {"notifications", Manager::NotificationManager::Allowed()},
        {"highContrast", Manager::PlayerOptions::HighContrast()},
        {"hardMode", Manager::PlayerOptions::HardMode()},
        {"reducedMotion", Manager::PlayerOptions::ReducedMotion()},
    };

    auto* rate = Manager::RateManager::instance;
    state["rate"] = {
        {"shown", PopupOpen(Manager::RateManager::kPopupId)},
        {"ratings", rate ? rate->GivenStars() : std::vector<int32_t>{}},
        {"finished", rate && rate->Finished()},
    };

    auto* consent = Service::GDPRController::instance;
    state["consent"] = {{"shown", consent && consent->Showing()}, {"decided", Service::GDPRController::Decided()}};

    json reminders = json::array();
    for (const auto& n : platform::LocalNotifications::Current().Scheduled())
        reminders.push_back({{"title", n.title},
                             {"text", n.text},
                             {"first", LocalTimeText(n.firstFire)},
                             {"repeatSeconds", n.repeat.count()}});
    state["reminders"] = reminders;
}

}  // namespace Scripts::Shell
