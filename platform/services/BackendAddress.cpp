#include "platform/services/BackendAddress.h"

namespace platform {

std::string BackendAddress::BaseUrl() const {
    if (!IsSet() || (scheme != "http" && scheme != "https") || port <= 0 || port > 65535) return {};
    if (host.find_first_of("/?#@ ") != std::string::npos) return {};
    const bool ipv6 = host.find(':') != std::string::npos && host.front() != '[';
    return scheme + "://" + (ipv6 ? "[" + host + "]" : host) + ":" + std::to_string(port);
}

}  // namespace platform
