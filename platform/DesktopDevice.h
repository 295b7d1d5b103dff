#pragma once
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/Device.h"

namespace platform {

// Device facts of a Linux desktop: language from the locale environment,
// identifier kept in the data directory, model from DMI, system from
// /etc/os-release and uname, reachability from the routing table (its
// changes reported from Poll).
class DesktopDevice : public Device {
public:
    // `dataDir` holds the identifier file; empty means Paths::DataDir().
    explicit DesktopDevice(std::filesystem::path dataDir = {});

    std::string SystemLanguage() const override;
    std::string DeviceIdentifier() override;
    std::string Model() const override;
    std::string OperatingSystem() const override;
    ScreenSize Screen() const override;
    NetworkReachability Reachability() const override;
    std::filesystem::path TemporaryCachePath() const override;
    // Reports a change of the routing table's default route (read at most once a second).
    void Poll() override;

    // The window reports its size here (the desktop "screen" is the window).
    void SetScreen(ScreenSize size) { screen_ = size; }

    static constexpr const char* kIdentifierFile = "device-id";

private:
    std::filesystem::path dataDir_;
    std::string identifier_;
    std::optional<ScreenSize> screen_;
    mutable std::chrono::steady_clock::time_point reachabilityCheckedAt_{};
    mutable NetworkReachability reachability_ = NetworkReachability::NotReachable;
};

}  // namespace platform
