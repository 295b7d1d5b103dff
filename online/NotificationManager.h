#pragma once
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "platform/Behaviour.h"

namespace Scripts::Manager {

// The game's weekly reminders, and the player's on/off choice from the
// settings. Reminders are handed to the platform's local notifications, so
// they fire while the game is not running.
class NotificationManager : public platform::Behaviour {
public:
    static constexpr const char* kAllowKey = "NotificationAllow";
    static constexpr const char* kChannelId = "Word Veil";
    static constexpr int kHour = 13, kMinute = 30;

    struct Notification {
        std::string title;
        std::string text;
        std::string smallIcon;
        std::string largeIcon;
    };

    static inline NotificationManager* Instance = nullptr;  // the last one created

    std::vector<Notification> notifications;
    bool notificationAllow = false;
    // The wall clock (tests set their own).
    std::function<std::chrono::system_clock::time_point()> now = [] { return std::chrono::system_clock::now(); };

    // The player's choice, as stored (on until switched off): what the
    // settings switch shows and what decides whether reminders are planned.
    static bool Allowed();

    // Cancels and schedules every reminder again (at each start of the game).
    void InitNotifications();
    // The settings switch: 1 on, 0 off.
    void ToggleNotification(int state);
    void ClearAllNotifications();

    // Today (local time) plus `days`, at 13:30:00 local time; a time that has
    // already come moves on by the weekly repeat, so no reminder is set in the past.
    std::chrono::system_clock::time_point FireTime(int days) const;

    void Start() override;
    void Update() override;

protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace Scripts::Manager
