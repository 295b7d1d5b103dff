#pragma once
#include <cstdint>
#include <string>

namespace platform {

// Where the game backend is and the key of this game's build. Both come from
// the deployment settings.
struct BackendAddress {
    std::string scheme = "http";
    std::string host;
    int32_t port = 7350;
    std::string serverKey;

    // False when no host is set: the services then stay offline.
    bool IsSet() const { return !host.empty(); }
    // "scheme://host:port" (an IPv6 host gets its brackets); empty when the
    // address is not set or the scheme is neither http nor https.
    std::string BaseUrl() const;
};

}  // namespace platform
