#include "online/NotificationManager.h"

#include <ctime>

#include "core/Languages.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/services/LocalNotifications.h"

namespace Scripts::Manager {

namespace {
constexpr int kDaysPerWeek = 7;
constexpr std::chrono::seconds kWeek{kDaysPerWeek * 24 * 3600};

platform::NotificationChannel Channel() {
    return {NotificationManager::kChannelId, "Word Veil", "Word Veil", 4};
}
}  // namespace

void NotificationManager::Awake() { Instance = this; }

void NotificationManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void NotificationManager::Start() { InitNotifications(); }

void NotificationManager::Update() { platform::LocalNotifications::Current().Poll(); }

bool NotificationManager::Allowed() { return platform::PreferenceStore::Current().GetInt(kAllowKey, 1) == 1; }

std::chrono::system_clock::time_point NotificationManager::FireTime(int days) const {
    const auto from = now();
    const std::time_t t = std::chrono::system_clock::to_time_t(from);
    std::tm tm{};
    localtime_r(&t, &tm);
    tm.tm_mday += days;
    tm.tm_hour = kHour;
    tm.tm_min = kMinute;
    tm.tm_sec = 0;
    tm.tm_isdst = -1;
    auto at = std::chrono::system_clock::from_time_t(std::mktime(&tm));
    if (at > from) return at;
    tm.tm_mday += kDaysPerWeek;  // today's has gone: the next of its weekly series
    tm.tm_isdst = -1;
    return std::chrono::system_clock::from_time_t(std::mktime(&tm));
}

void NotificationManager::InitNotifications() {
    auto& prefs = platform::PreferenceStore::Current();
    if (!prefs.HasKey(kAllowKey)) {
        prefs.SetInt(kAllowKey, 1);
        prefs.Save();
    }
    notificationAllow = Allowed();
    auto& platformNotifications = platform::LocalNotifications::Current();
    platformNotifications.CancelAll();
    platformNotifications.RegisterChannel(Channel());
    // A player who switched reminders off keeps them off: nothing is
    // scheduled and the stored choice stays as it is.
    if (!notificationAllow) return;
    const std::string text = Util::Languages::Text("notification_message");
    for (size_t i = 0; i < notifications.size(); ++i) {
        auto& entry = notifications[i];
        entry.text = text;
        platform::LocalNotification n;
        n.title = entry.title;
        n.text = entry.text;
        n.smallIcon = entry.smallIcon;
        n.largeIcon = entry.largeIcon;
        n.showTimestamp = true;
        n.firstFire = FireTime(static_cast<int>(i));
        n.repeat = kWeek;
        n.channel = kChannelId;
        platformNotifications.Schedule(n);
    }
}

void NotificationManager::ToggleNotification(int state) {
    auto& prefs = platform::PreferenceStore::Current();
    prefs.SetInt(kAllowKey, state);
    prefs.Save();
    notificationAllow = Allowed();
    if (!notificationAllow) ClearAllNotifications();
    else InitNotifications();
}

void NotificationManager::ClearAllNotifications() { platform::LocalNotifications::Current().CancelAll(); }

}  // namespace Scripts::Manager
