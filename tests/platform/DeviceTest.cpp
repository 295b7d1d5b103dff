#include "platform/Device.h"

#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "platform/DesktopDevice.h"
#include "platform/Log.h"
#include "tests/platform/ScopedEnv.h"
#include "tests/platform/TempDir.h"
#include "tests/support/FakeDevice.h"

using platform::DesktopDevice;
using platform::Device;
using platform::FakeDevice;
namespace fs = std::filesystem;

TEST(DesktopDeviceTest, IdentifierIsGeneratedOnceAndKept) {
    TempDir dir;
    const fs::path file = dir / DesktopDevice::kIdentifierFile;
    std::string first;
    {
        DesktopDevice device(dir.path());
        first = device.DeviceIdentifier();
        EXPECT_EQ(device.DeviceIdentifier(), first);
    }
    EXPECT_EQ(first.size(), 32u);
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(DesktopDevice(dir.path()).DeviceIdentifier(), first);  // a new run reads the same one

    TempDir otherInstall;
    EXPECT_NE(DesktopDevice(otherInstall.path()).DeviceIdentifier(), first);
}

TEST(DesktopDeviceTest, UnreadableIdentifierFileIsReplaced) {
    TempDir dir;
    for (const char* content : {"", "short", "ZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZ"}) {
        dir.Write(DesktopDevice::kIdentifierFile, content);
        DesktopDevice device(dir.path());
        const std::string id = device.DeviceIdentifier();
        EXPECT_EQ(id.size(), 32u) << content;
        EXPECT_NE(id, content);
        EXPECT_EQ(DesktopDevice(dir.path()).DeviceIdentifier(), id) << content;
    }
}

TEST(DesktopDeviceTest, SystemLanguageFromLocaleEnvironment) {
    DesktopDevice device;
    const struct {
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        const char* expected;
    } cases[] = {
        {nullptr, nullptr, "tr_TR.UTF-8", "tr"},
        {nullptr, "de_DE.UTF-8", "tr_TR.UTF-8", "de"},
        {"pt_BR.UTF-8", "de_DE.UTF-8", "tr_TR.UTF-8", "pt"},
        {nullptr, nullptr, "C.UTF-8", "en"},
        {nullptr, nullptr, nullptr, "en"},
        {"", "", "fr_FR", "fr"},
    };
    for (const auto& c : cases) {
        ScopedEnv all("LC_ALL", c.lcAll), messages("LC_MESSAGES", c.lcMessages), lang("LANG", c.lang);
        EXPECT_EQ(device.SystemLanguage(), c.expected) << (c.lang ? c.lang : "(unset)");
    }
}

TEST(DesktopDeviceTest, DescribesThisMachine) {
    TempDir cache;
    ScopedEnv xdg("XDG_CACHE_HOME", cache.path().c_str());
    DesktopDevice device;
    EXPECT_FALSE(device.Model().empty());
    EXPECT_NE(device.OperatingSystem().find("Linux"), std::string::npos) << device.OperatingSystem();
    EXPECT_EQ(device.TemporaryCachePath(), cache / "wordveil");
    EXPECT_TRUE(fs::is_directory(device.TemporaryCachePath()));
    const auto reachability = device.Reachability();
    EXPECT_EQ(device.Reachability(), reachability);  // stable between two quick asks
    device.SetScreen({540, 960});
    EXPECT_EQ(device.Screen(), (platform::ScreenSize{540, 960}));
}

TEST(DeviceTest, PauseListenersHearChangesOnly) {
    FakeDevice device;
    std::vector<std::string> heard;
    const int a = device.AddPauseListener([&](bool paused) { heard.push_back(paused ? "a:pause" : "a:resume"); });
    int b = 0;
    b = device.AddPauseListener([&](bool paused) {
        heard.push_back(paused ? "b:pause" : "b:resume");
        device.RemovePauseListener(b);  // one-shot: removes itself while being called
    });
    device.NotifyPause(false);  // already running: nothing to tell
    device.NotifyPause(true);
    device.NotifyPause(true);
    EXPECT_TRUE(device.IsPaused());
    device.RemovePauseListener(a);
    device.NotifyPause(false);
    EXPECT_EQ(heard, (std::vector<std::string>{"a:pause", "b:pause"}));
}

TEST(DeviceTest, ListenerRemovedDuringANoticeIsNotCalled) {
    FakeDevice device;
    int second = 0, calls = 0;
    device.AddPauseListener([&](bool) { device.RemovePauseListener(second); });
    second = device.AddPauseListener([&](bool) { ++calls; });
    device.AddPauseListener([&](bool) { device.AddPauseListener([&](bool) { ++calls; }); });
    device.NotifyPause(true);
    EXPECT_EQ(calls, 0);  // removed before its turn; the one just added waits for the next notice
    device.NotifyPause(false);
    EXPECT_EQ(calls, 1);
}

TEST(DeviceTest, ReachabilityListenersHearEachChangeSinceTheySubscribed) {
    using platform::NetworkReachability;
    FakeDevice device;
    device.reachability = NetworkReachability::NotReachable;
    std::vector<std::string> lines;
    auto previous = platform::Log::SetCapture([&](platform::LogLevel, const std::string& line) { lines.push_back(line); });
    std::vector<NetworkReachability> heard;
    const int id = device.AddReachabilityListener([&](NetworkReachability now) { heard.push_back(now); });
    // Offline when it subscribed: a first report of offline is no change.
    device.NotifyReachability(NetworkReachability::NotReachable);
    device.SetReachability(NetworkReachability::ViaLocalArea);
    device.SetReachability(NetworkReachability::ViaLocalArea);
    device.SetReachability(NetworkReachability::ViaCarrierData);
    device.SetReachability(NetworkReachability::NotReachable);
    device.RemoveReachabilityListener(id);
    device.SetReachability(NetworkReachability::ViaLocalArea);
    platform::Log::SetCapture(previous);
    EXPECT_EQ(heard, (std::vector<NetworkReachability>{NetworkReachability::ViaLocalArea, NetworkReachability::ViaCarrierData,
                                                       NetworkReachability::NotReachable}));
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_NE(lines[2].find("Device: the network went away"), std::string::npos) << lines[2];
    EXPECT_NE(lines[3].find("Device: the network is back"), std::string::npos) << lines[3];
}

TEST(DeviceTest, ReportsBeforeAnyListenerSetWhatTheFirstOneStartsFrom) {
    using platform::NetworkReachability;
    FakeDevice device;  // reachable
    device.NotifyReachability(NetworkReachability::NotReachable);
    int calls = 0;
    device.AddReachabilityListener([&](NetworkReachability) { ++calls; });
    device.NotifyReachability(NetworkReachability::NotReachable);
    EXPECT_EQ(calls, 0);
    device.NotifyReachability(NetworkReachability::ViaLocalArea);
    EXPECT_EQ(calls, 1);
}

TEST(DesktopDeviceTest, PollReportsNothingWhileTheRouteStaysAsItIs) {
    TempDir dir;
    DesktopDevice device(dir.path());
    int calls = 0;
    device.AddReachabilityListener([&](platform::NetworkReachability) { ++calls; });
    device.Poll();
    device.Poll();
    EXPECT_EQ(calls, 0);
}

TEST(DeviceTest, CurrentDefaultsToTheDesktopAndCanBeReplaced) {
    auto fake = std::make_shared<FakeDevice>();
    fake->systemLanguage = "it";
    Device::SetCurrent(fake);
    EXPECT_EQ(Device::Current().SystemLanguage(), "it");
    Device::SetCurrent(nullptr);
    EXPECT_NE(dynamic_cast<DesktopDevice*>(&Device::Current()), nullptr);
}
