#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ListenerList.h"

namespace platform {

enum class NetworkReachability { NotReachable, ViaCarrierData, ViaLocalArea };

struct ScreenSize {
    int width = 0;
    int height = 0;
    bool operator==(const ScreenSize&) const = default;
};

// Facts about the device the game runs on, and its pause/resume and
// connectivity notices.
class Device {
public:
    using PauseListener = std::function<void(bool paused)>;
    using ReachabilityListener = std::function<void(NetworkReachability now)>;

    virtual ~Device() = default;

    // The system language as a two-letter code ("tr", "en").
    virtual std::string SystemLanguage() const = 0;
    // An identifier that stays the same for this installation.
    virtual std::string DeviceIdentifier() = 0;
    virtual std::string Model() const = 0;
    virtual std::string OperatingSystem() const = 0;
    virtual ScreenSize Screen() const = 0;
    virtual NetworkReachability Reachability() const = 0;
    // A folder for temporary files (share pictures).
    virtual std::filesystem::path TemporaryCachePath() const = 0;

    // Pause (true) and resume (false) notices. The platform layer calls
    // NotifyPause when the app goes to the background or comes back.
    int AddPauseListener(PauseListener listener);
    void RemovePauseListener(int id);
    void NotifyPause(bool paused);
    bool IsPaused() const { return paused_; }

    // Connectivity notices: a listener hears each change of Reachability()
    // from the moment it subscribed. The platform layer reports what it saw
    // with NotifyReachability (a report equal to the last is dropped): the
    // browser from its online and offline events, the desktop from Poll.
    int AddReachabilityListener(ReachabilityListener listener);
    void RemoveReachabilityListener(int id);
    void NotifyReachability(NetworkReachability now);
    // Called once a frame by the window: a platform that has no change
    // events of its own looks again here.
    virtual void Poll() {}

    // The device the game uses; this platform's own until one is installed.
    static Device& Current();
    // The platform's own device: DesktopDevice, or the browser's BrowserDevice.
    static std::shared_ptr<Device> MakeSystemDevice();
    static void SetCurrent(std::shared_ptr<Device> device);

private:
    ListenerList<bool> pauseListeners_;
    ListenerList<NetworkReachability> reachabilityListeners_;
    bool paused_ = false;
    std::optional<NetworkReachability> reported_;  // the last reachability listeners know of
};

}  // namespace platform
