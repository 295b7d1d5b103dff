#pragma once
#include <filesystem>
#include <string>

#include "platform/Device.h"

namespace platform {

// A device whose facts are plain fields the test sets. Pause and resume are
// sent with NotifyPause(true/false), as the platform layer would;
// connectivity changes with SetReachability.
class FakeDevice : public Device {
public:
    std::string systemLanguage = "en";
    std::string deviceIdentifier = "fake-device-0001";
    std::string model = "Fake Phone";
    std::string operatingSystem = "FakeOS 1.0";
    ScreenSize screen{1080, 1920};
    NetworkReachability reachability = NetworkReachability::ViaLocalArea;
    std::filesystem::path temporaryCachePath = std::filesystem::temp_directory_path();

    std::string SystemLanguage() const override { return systemLanguage; }
    std::string DeviceIdentifier() override;
    std::string Model() const override { return model; }
    std::string OperatingSystem() const override { return operatingSystem; }
    ScreenSize Screen() const override { return screen; }
    NetworkReachability Reachability() const override { return reachability; }
    std::filesystem::path TemporaryCachePath() const override { return temporaryCachePath; }

    // The device's connectivity changes as the platform would report it.
    void SetReachability(NetworkReachability now) {
        reachability = now;
        NotifyReachability(now);
    }

    // How often DeviceIdentifier() was asked for.
    int identifierRequests = 0;
};

}  // namespace platform
