#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "TestGame.h"
#include "online/NotificationManager.h"
#include "platform/services/LocalNotifications.h"
#include "platform/services/PushMessaging.h"
#include "platform/services/SystemdUserTimers.h"
#include "../platform/TempDir.h"

namespace {

using Scripts::Manager::NotificationManager;
using testing_support::TestGame;
namespace fs = std::filesystem;

std::chrono::system_clock::time_point LocalTime(int year, int month, int day, int hour, int minute) {
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_isdst = -1;
    return std::chrono::system_clock::from_time_t(std::mktime(&tm));
}

platform::RecordingLocalNotifications& Platform() {
    return static_cast<platform::RecordingLocalNotifications&>(platform::LocalNotifications::Current());
}

// One reminder on each of the next three days at 13:30, repeating weekly;
// when today's 13:30 has come, the first is next week's (never in the past).
TEST(Reminders, OnePerEntryAt1330OnTheFollowingDaysRepeatingWeeklyNeverInThePast) {
    struct Case {
        int hour, minute;
        int days[3];  // the day of March each reminder first fires
    } cases[] = {{10, 0, {10, 11, 12}}, {13, 29, {10, 11, 12}}, {13, 30, {17, 11, 12}}, {20, 15, {17, 11, 12}}};
    for (const auto& c : cases) {
        TestGame game;
        auto& n = *NotificationManager::Instance;
        const auto now = LocalTime(2026, 3, 10, c.hour, c.minute);
        n.now = [now] { return now; };
        n.InitNotifications();
        const auto& scheduled = Platform().scheduled;
        ASSERT_EQ(scheduled.size(), n.notifications.size());
        ASSERT_EQ(scheduled.size(), 3u);
        for (size_t i = 0; i < scheduled.size(); ++i) {
            EXPECT_EQ(scheduled[i].firstFire, LocalTime(2026, 3, c.days[i], 13, 30)) << c.hour << ":" << c.minute << " #" << i;
            EXPECT_GT(scheduled[i].firstFire, now);
            EXPECT_EQ(scheduled[i].repeat, std::chrono::hours(24 * 7));
            EXPECT_EQ(scheduled[i].channel, "Word Veil");
            EXPECT_EQ(scheduled[i].text, "A new word is waiting for you. Come back and keep your streak going!");
        }
        ASSERT_FALSE(Platform().channels.empty());
        EXPECT_EQ(Platform().channels.back().importance, 4);
        EXPECT_EQ(game.store().GetInt(NotificationManager::kAllowKey, -1), 1) << "a fresh install is on";
    }
}

// The stored choice is the one truth: the state, the switch and the planned
// reminders agree from the first frame of a fresh install on.
TEST(Reminders, TheSettingTheSwitchAndTheRemindersAgree) {
    TestGame game;
    game.Advance(0.1f);
    auto state = game.State();
    EXPECT_EQ(state["settings"]["notifications"], true);
    EXPECT_EQ(state["reminders"].size(), 3u);
    game.Run("tap UI/Pages/Main/SettingsButton\nadvance 0.5");
    state = game.State();
    EXPECT_EQ(state["settings"]["notifications"], true);
    game.Run("tap UI/Popups/Settings/Panel/NotificationRow/Toggle\nadvance 0.5");
    state = game.State();
    EXPECT_EQ(state["settings"]["notifications"], false);
    EXPECT_TRUE(state["reminders"].empty());
    game.Run("back\nadvance 0.5\ntap UI/Pages/Main/SettingsButton\nadvance 0.5");
    EXPECT_EQ(game.State()["settings"]["notifications"], false) << "opening the settings changes nothing";
    EXPECT_TRUE(game.State()["reminders"].empty());
}

TEST(Reminders, SwitchedOffCancelsEverythingAndStaysOffAfterARestart) {
    auto store = std::make_shared<platform::MemoryPreferenceStore>();
    TestGame::Options options;
    options.store = store;
    {
        TestGame game(options);
        game.Advance(0.1f);
        ASSERT_EQ(Platform().scheduled.size(), 3u);
        NotificationManager::Instance->ToggleNotification(0);
        EXPECT_TRUE(Platform().scheduled.empty());
        EXPECT_FALSE(NotificationManager::Instance->notificationAllow);
    }
    {
        TestGame game(options);  // the next launch runs the start-up scheduling again
        game.Advance(0.1f);
        EXPECT_TRUE(Platform().scheduled.empty());
        EXPECT_GE(Platform().cancelCount, 1);
        EXPECT_EQ(store->GetInt(NotificationManager::kAllowKey, -1), 0) << "the player's off is kept";
        NotificationManager::Instance->ToggleNotification(1);
        EXPECT_EQ(Platform().scheduled.size(), 3u);
    }
}

TEST(PushMessages, AreOnlyLoggedAndTheTokenNeverIs) {
    TestGame game;
    game.Advance(0.1f);
    platform::PushMessaging::Current().DeliverToken("token-abc-123");
    platform::PushMessaging::Current().DeliverMessage("message-7");
    EXPECT_TRUE(game.Logged("Hazır mesaj geldi"));
    EXPECT_TRUE(game.Logged("Mesaj geldi"));
    for (const auto& line : game.logs()) EXPECT_EQ(line.find("token-abc-123"), std::string::npos) << line;
}

// Records the commands it is given and answers each with the next code.
class FakeCommandRunner : public platform::CommandRunner {
public:
    std::vector<std::vector<std::string>> commands;
    int showEnvironmentCode = 0;
    void Run(std::vector<std::string> argv, Done done) override {
        commands.push_back(argv);
        const bool check = argv.size() > 2 && argv[2] == "show-environment";
        pending_.push_back([done, code = check ? showEnvironmentCode : 0] {
            if (done) done(code);
        });
    }
    void Poll() override {
        auto pending = std::move(pending_);
        pending_.clear();
        for (auto& p : pending) p();
    }

private:
    std::vector<std::function<void()>> pending_;
};

std::string Read(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

platform::LocalNotification Weekly(const std::string& title, const std::string& text) {
    platform::LocalNotification n;
    n.title = title;
    n.text = text;
    n.firstFire = LocalTime(2026, 3, 11, 13, 30);  // a Wednesday
    n.repeat = std::chrono::hours(24 * 7);
    return n;
}

TEST(UserTimers, EachReminderIsATimerAndAServiceThatShowsItsText) {
    TempDir dir;
    auto runner = std::make_shared<FakeCommandRunner>();
    platform::SystemdUserTimers timers(dir.path(), runner, "/usr/bin/notify-send");
    timers.Schedule(Weekly("Wordveil", "A new word \"today\": 100% $HOME"));
    for (int i = 0; i < 4; ++i) timers.Poll();

    const std::string timer = Read(dir.path() / "wordveil-reminder-1.timer");
    EXPECT_NE(timer.find("OnCalendar=Wed *-*-* 13:30:00\n"), std::string::npos) << timer;
    EXPECT_NE(timer.find("Unit=wordveil-reminder-1.service\n"), std::string::npos);
    const std::string service = Read(dir.path() / "wordveil-reminder-1.service");
    EXPECT_NE(service.find("ExecStart=\"/usr/bin/notify-send\" \"--app-name=Wordveil\" \"Wordveil\" "
                           "\"A new word \\\"today\\\": 100%% $$HOME\"\n"),
              std::string::npos)
        << service;
    ASSERT_GE(runner->commands.size(), 3u);
    EXPECT_EQ(runner->commands.back(),
              (std::vector<std::string>{"systemctl", "--user", "enable", "--now", "wordveil-reminder-1.timer"}));
}

TEST(UserTimers, CancellingDisablesAndRemovesEveryReminderOfTheGameOnly) {
    TempDir dir;
    auto runner = std::make_shared<FakeCommandRunner>();
    { std::ofstream(dir.path() / "someone-else.timer") << "[Timer]\n"; }
    platform::SystemdUserTimers timers(dir.path(), runner, "/usr/bin/notify-send");
    timers.Schedule(Weekly("Wordveil", "one"));
    timers.Schedule(Weekly("Wordveil", "two"));
    for (int i = 0; i < 4; ++i) timers.Poll();
    timers.CancelAll();
    for (int i = 0; i < 4; ++i) timers.Poll();
    EXPECT_FALSE(fs::exists(dir.path() / "wordveil-reminder-1.timer"));
    EXPECT_FALSE(fs::exists(dir.path() / "wordveil-reminder-2.service"));
    EXPECT_TRUE(fs::exists(dir.path() / "someone-else.timer"));
    EXPECT_TRUE(timers.Scheduled().empty());
    int disabled = 0;
    for (auto& c : runner->commands) disabled += c.size() > 2 && c[2] == "disable";
    EXPECT_EQ(disabled, 2);
}

TEST(UserTimers, WithoutAUserTimerServiceItSaysSoAndWritesNothing) {
    TempDir dir;
    auto runner = std::make_shared<FakeCommandRunner>();
    runner->showEnvironmentCode = 1;
    std::vector<std::string> logs;
    auto previous = platform::Log::SetCapture([&](platform::LogLevel, const std::string& line) { logs.push_back(line); });
    platform::SystemdUserTimers timers(dir.path(), runner, "/usr/bin/notify-send");
    timers.Schedule(Weekly("Wordveil", "one"));
    for (int i = 0; i < 4; ++i) timers.Poll();
    platform::Log::SetCapture(previous);
    EXPECT_EQ(timers.service(), platform::SystemdUserTimers::Service::Missing);
    EXPECT_TRUE(fs::is_empty(dir.path()));
    EXPECT_TRUE(timers.Scheduled().empty());
    EXPECT_EQ(runner->commands.size(), 1u);
    bool said = false;
    for (auto& l : logs) said = said || l.find("no user timer service") != std::string::npos;
    EXPECT_TRUE(said);
}

}  // namespace
