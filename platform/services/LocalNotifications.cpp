#include "platform/services/LocalNotifications.h"

namespace platform {

namespace {
std::shared_ptr<LocalNotifications>& Installed() {
    static std::shared_ptr<LocalNotifications> notifications;
    return notifications;
}
}  // namespace

LocalNotifications& LocalNotifications::Current() {
    auto& n = Installed();
    if (!n) n = std::make_shared<RecordingLocalNotifications>();
    return *n;
}

void LocalNotifications::SetCurrent(std::shared_ptr<LocalNotifications> notifications) {
    Installed() = std::move(notifications);
}

}  // namespace platform
