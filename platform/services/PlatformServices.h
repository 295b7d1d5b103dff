#pragma once
#include <functional>
#include <string>

namespace platform {

// Whether the phone's platform services (the ones behind analytics, remote
// configuration and deep links) can be used, or why not.
enum class PlatformServicesStatus {
    Available,
    UnavailableDisabled,        // switched off on this device or deployment
    UnavailableMissing,         // not installed
    UnavailableUpdateRequired,  // installed but too old
    UnavailableOther,           // no reason known (also the state before any check)
};

// A readable name of a status, for log lines.
std::string ToString(PlatformServicesStatus status);

// Confirms that the platform services are there before the game uses them.
class PlatformServices {
public:
    virtual ~PlatformServices() = default;

    // One check; `done` runs once, from Poll(), on the main loop.
    virtual void CheckAvailability(std::function<void(PlatformServicesStatus)> done) = 0;
    virtual void Poll() = 0;
};

}  // namespace platform
