#pragma once
#include <cstdint>
#include <string>

#include "online/ServerType.h"

namespace platform {
class Settings;
}

namespace Scripts::Service {

// Address, key and token preference keys of one backend server. The address
// and key come from the deployment settings:
//   "serverType": "local",
//   "servers": {"local": {"scheme", "host", "port", "serverKey"}, "test": ..., "production": ...}
// The preference keys belong to the game: each server keeps its own session.
struct ServerSettings {
    std::string scheme = "http";
    std::string host;
    int32_t port = 7350;
    std::string serverKey;
    std::string sessionPrefKey;
    std::string sessionRefreshPrefKey;

    static ServerSettings Read(const platform::Settings& settings, ServerType type);
    // "serverType" as a name or its number; Production when missing or unknown.
    static ServerType SelectedType(const platform::Settings& settings);
    // "probeUrl" when set, else the chosen server's /v1/health.
    static std::string ProbeUrl(const platform::Settings& settings);
    // The geolocation address: "geoUrl", else the selected server's /v1/geo.
    static std::string GeoUrl(const platform::Settings& settings);
};

}  // namespace Scripts::Service
