#include "platform/web/services/BrowserLocalNotifications.h"

#include "platform/Log.h"

namespace platform {

void BrowserLocalNotifications::Schedule(const LocalNotification&) {
    if (told_) return;
    told_ = true;
    Log::Info("reminders: a browser cannot schedule reminders; none is scheduled");
}

std::shared_ptr<LocalNotifications> LocalNotifications::MakeSystemScheduler() {
    return std::make_shared<BrowserLocalNotifications>();
}

}  // namespace platform
