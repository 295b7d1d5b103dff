#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

enum class NetworkReachability { NotReachable, ViaCarrierData, ViaLocalArea };

struct ScreenSize {
    int width = 0;
    int height = 0;
    bool operator==(const ScreenSize&) const = default;
};

// Facts about the device the game runs on, and its pause/resume notices.
class Device {
public:
    using PauseListener = std::function<void(bool paused)>;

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

    // The device the game uses; this platform's own until one is installed.
    static Device& Current();
    // The platform's own device: DesktopDevice, or the browser's BrowserDevice.
    static std::shared_ptr<Device> MakeSystemDevice();
    static void SetCurrent(std::shared_ptr<Device> device);

private:
    struct Listener {
        int id;
        PauseListener callback;
    };
    std::vector<Listener> listeners_;
    int nextId_ = 1;
    bool paused_ = false;
};

}  // namespace platform
