#include "online/ServerSettings.h"

#include <string>

#include "platform/Log.h"
#include "platform/Settings.h"
#include "platform/services/BackendAddress.h"

namespace Scripts::Service {

ServerSettings ServerSettings::Read(const platform::Settings& settings, ServerType type) {
    ServerSettings s;
    switch (type) {
        case ServerType::Local:
            s.sessionPrefKey = "backend.sessionLocal";
            s.sessionRefreshPrefKey = "backend.sessionRefreshLocal";
            break;
        case ServerType::Test:
            s.sessionPrefKey = "backend.sessionTest";
            s.sessionRefreshPrefKey = "backend.sessionRefreshTest";
            break;
        case ServerType::Production:
            s.scheme = "https";
            s.sessionPrefKey = "backend.session";
            s.sessionRefreshPrefKey = "backend.sessionRefresh";
            break;
    }
    const std::string row = "servers." + std::string(ServerTypeName(type)) + ".";
    s.scheme = settings.String(row + "scheme", s.scheme);
    s.host = settings.String(row + "host");
    const int64_t port = settings.Int(row + "port", s.port);
    if (port > 0 && port <= 65535) s.port = static_cast<int32_t>(port);
    else platform::Log::Warning("Backend: " + row + "port out of range, using " + std::to_string(s.port));
    s.serverKey = settings.String(row + "serverKey");
    return s;
}

ServerType ServerSettings::SelectedType(const platform::Settings& settings) {
    const auto value = settings.Object("serverType");
    if (value.is_string()) {
        if (auto type = ServerTypeFromName(value.get<std::string>())) return *type;
    } else if (value.is_number_integer()) {
        const auto n = value.get<int64_t>();
        if (n >= 0 && n <= 2) return static_cast<ServerType>(n);
    }
    if (!value.is_null()) platform::Log::Warning("Backend: unknown serverType, using production");
    return ServerType::Production;
}

namespace {
// The address in `key` when set, else `path` on the selected server.
std::string SettingOrServerPath(const platform::Settings& settings, std::string_view key, const char* path) {
    std::string url = settings.String(key);
    if (!url.empty()) return url;
    const ServerSettings server = ServerSettings::Read(settings, ServerSettings::SelectedType(settings));
    platform::BackendAddress address{server.scheme, server.host, server.port, server.serverKey};
    const std::string base = address.BaseUrl();
    return base.empty() ? std::string() : base + path;
}
}  // namespace

std::string ServerSettings::ProbeUrl(const platform::Settings& settings) {
    return SettingOrServerPath(settings, "probeUrl", "/v1/health");
}

std::string ServerSettings::GeoUrl(const platform::Settings& settings) {
    return SettingOrServerPath(settings, "geoUrl", "/v1/geo");
}

}  // namespace Scripts::Service
