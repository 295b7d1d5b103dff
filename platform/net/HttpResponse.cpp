/*
 * Finds a response header by lower-casing a copy of the asked name, which matches the lower-cased
 * keys of the map.
 */
#include "platform/net/HttpResponse.h"

#include <algorithm>
#include <cctype>

namespace platform {

std::string HttpResponse::Header(const std::string& name) const {
    std::string key = name;
    std::transform(key.begin(), key.end(), key.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    auto it = headers.find(key);
    return it == headers.end() ? std::string() : it->second;
}

}  // namespace platform
