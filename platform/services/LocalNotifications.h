#pragma once
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// A channel reminders are posted on (phones group and rank them by it).
struct NotificationChannel {
    std::string id, name, description;
    int importance = 4;  // high
};

// A reminder that fires at `firstFire` and then every `repeat`, whether the
// game runs or not.
struct LocalNotification {
    std::string title, text, smallIcon, largeIcon;
    bool showTimestamp = true;
    std::chrono::system_clock::time_point firstFire;
    std::chrono::seconds repeat{0};
    std::string channel;
};

// The platform's scheduler of local notifications. Scheduling may finish
// later (from Poll); Scheduled() tells what this layer has handed on.
class LocalNotifications {
public:
    virtual ~LocalNotifications() = default;

    virtual void RegisterChannel(const NotificationChannel& channel) = 0;
    virtual void Schedule(const LocalNotification& notification) = 0;
    // Cancels every reminder of the game, scheduled or shown, including ones
    // scheduled by an earlier run.
    virtual void CancelAll() = 0;
    virtual std::vector<LocalNotification> Scheduled() const = 0;
    virtual void Poll() {}
    // False where reminders cannot be scheduled at all (a browser without a
    // push service): the settings say so.
    virtual bool CanSchedule() const { return true; }

    // The platform's own scheduler for a window (the desktop's user timers;
    // in a browser, one that schedules nothing and says so).
    static std::shared_ptr<LocalNotifications> MakeSystemScheduler();

    // The layer the game uses; set by the program entry (the desktop's user
    // timers in a window, a recording one headless). Until one is installed,
    // a recording one.
    static LocalNotifications& Current();
    static void SetCurrent(std::shared_ptr<LocalNotifications> notifications);
};

// Keeps the reminders in memory and schedules nothing outside: headless runs
// and tests.
class RecordingLocalNotifications : public LocalNotifications {
public:
    std::vector<NotificationChannel> channels;
    std::vector<LocalNotification> scheduled;
    int cancelCount = 0;

    void RegisterChannel(const NotificationChannel& channel) override { channels.push_back(channel); }
    void Schedule(const LocalNotification& notification) override { scheduled.push_back(notification); }
    void CancelAll() override {
        scheduled.clear();
        ++cancelCount;
    }
    std::vector<LocalNotification> Scheduled() const override { return scheduled; }
};

}  // namespace platform
