#pragma once
#include "platform/services/LocalNotifications.h"

namespace platform {

// Reminders in a browser: a page cannot wake itself later without a push
// service, so nothing is scheduled and nothing says it was (Scheduled() is
// empty); CanSchedule() is false, and the settings tell the player.
class BrowserLocalNotifications : public LocalNotifications {
public:
    void RegisterChannel(const NotificationChannel&) override {}
    void Schedule(const LocalNotification& notification) override;
    void CancelAll() override {}
    std::vector<LocalNotification> Scheduled() const override { return {}; }
    bool CanSchedule() const override { return false; }

private:
    bool told_ = false;
};

}  // namespace platform
