#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>

#include "platform/services/ConfigValue.h"
#include "platform/services/RemoteConfigFetchResult.h"

namespace platform {

// Remote configuration: registered defaults, values fetched from the server,
// and an explicit activation step that makes fetched values visible.
// Callbacks run from Poll(), on the main loop.
class RemoteConfigProvider {
public:
    // Twelve hours: how old the last fetch may be before the next one asks the server.
    static constexpr int64_t kDefaultCacheExpirationSeconds = 12 * 60 * 60;

    virtual ~RemoteConfigProvider() = default;

    virtual void SetDefaults(const std::unordered_map<std::string, std::string>& defaults) = 0;
    // Fetches the values unless the last successful fetch is younger than
    // `cacheExpirationSeconds`, in which case it succeeds from the cache.
    virtual void Fetch(int64_t cacheExpirationSeconds, std::function<void(const RemoteConfigFetchResult&)> done) = 0;
    // Makes the last fetched values the active ones; `changed` tells whether
    // anything visible changed.
    virtual void Activate(std::function<void(bool changed)> done) = 0;
    // The active fetched value, else the default, else an empty Static value.
    virtual ConfigValue GetValue(const std::string& key) const = 0;
    virtual void Poll() = 0;
};

}  // namespace platform
