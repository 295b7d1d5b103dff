#include "platform/services/LocalNotifications.h"
#include "platform/services/SystemdUserTimers.h"

namespace platform {

// The desktop schedules reminders as the user's systemd timers.
std::shared_ptr<LocalNotifications> LocalNotifications::MakeSystemScheduler() { return SystemdUserTimers::ForThisUser(); }

}  // namespace platform
