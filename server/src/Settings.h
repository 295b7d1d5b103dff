#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace server {

// One rate-limit rule: a bucket of `burst` requests per client address that
// refills at `perMinute`. perMinute 0 switches the rule off.
struct RateRule {
    double perMinute = 0;
    double burst = 0;
};

// Deployment settings, read from a JSON file (see settings.example.json).
class Settings {
public:
    std::string serverKey = "defaultkey";
    // Short links are "<linkDomain>/l/<code>".
    std::string linkDomain = "http://127.0.0.1:7350";
    // Hosts a short link may point to; empty allows any http(s) address.
    std::vector<std::string> allowedLinkHosts;
    // Remote configuration values served by GET /v1/config.
    std::map<std::string, std::string> config;
    // Header names set by the trusted proxy in front of the server.
    std::string geoCountryHeader;
    std::string geoRegionHeader;
    // When set, the client address is the last entry of this header (as the
    // trusted proxy appends it) instead of the socket's peer.
    std::string clientAddressHeader;
    RateRule signInLimit{30, 10};
    RateRule usernameChangeLimit{10, 5};
    int64_t authTokenSeconds = 2 * 3600;
    int64_t refreshTokenSeconds = 30 * 24 * 3600;
    // SQLite synchronous mode: "FULL" or "NORMAL".
    std::string sqliteSynchronous = "FULL";

    // Reads a settings file; missing keys keep their defaults. Throws
    // std::runtime_error naming the problem for an unreadable or bad file.
    static Settings Load(const std::string& path);
    static Settings Parse(const std::string& jsonText);
};

}  // namespace server
