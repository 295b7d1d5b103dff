#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/CommandRunner.h"
#include "platform/services/LocalNotifications.h"

namespace platform {

// Reminders on a desktop, through the user's own timer service: one systemd
// user timer and service per reminder under the user's configuration folder
// (`wordveil-reminder-N.timer` / `.service`), firing a desktop notification
// (notify-send) whether the game runs or not. Where the user has no timer
// service (no user manager answering), it says so in the log once and
// schedules nothing.
class SystemdUserTimers : public LocalNotifications {
public:
    static constexpr const char* kUnitPrefix = "wordveil-reminder-";

    SystemdUserTimers(std::filesystem::path unitDir, std::shared_ptr<CommandRunner> runner,
                      std::string notifyProgram);
    // $XDG_CONFIG_HOME/systemd/user (else ~/.config/systemd/user), the
    // processes of this machine and notify-send from PATH.
    static std::shared_ptr<SystemdUserTimers> ForThisUser();

    void RegisterChannel(const NotificationChannel& channel) override;
    void Schedule(const LocalNotification& notification) override;
    void CancelAll() override;
    std::vector<LocalNotification> Scheduled() const override { return scheduled_; }
    void Poll() override;

    enum class Service { Unknown, Available, Missing };
    Service service() const { return service_; }

    // The unit texts (public for tests).
    static std::string TimerUnit(const LocalNotification& n, int index);
    static std::string ServiceUnit(const LocalNotification& n, int index, const std::string& notifyProgram);
    // One word of a unit's command line: quoted, with systemd's specifiers
    // and variables escaped, control characters made spaces.
    static std::string QuoteArgument(const std::string& text);

private:
    void WhenAvailable(std::function<void()> step);
    void Systemctl(std::vector<std::string> args);
    std::filesystem::path unitDir_;
    std::shared_ptr<CommandRunner> runner_;
    std::string notifyProgram_;
    Service service_ = Service::Unknown;
    bool checking_ = false;
    std::vector<std::function<void()>> waiting_;
    std::vector<LocalNotification> scheduled_;
};

}  // namespace platform
