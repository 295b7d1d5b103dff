#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "platform/PreferenceStore.h"
#include "platform/net/HttpClient.h"
#include "platform/services/BackendAddress.h"
#include "platform/services/RemoteConfigProvider.h"

namespace platform {

// RemoteConfigProvider over GET /v1/config. The last fetched values, the
// active values and the time of the last fetch are kept in the preference
// store, so a relaunch starts from them. Without an address or a network,
// fetches fail and the values stay as they are (the defaults on a first run).
// Poll() also polls the HttpClient.
class HttpRemoteConfigProvider : public RemoteConfigProvider {
public:
    static constexpr const char* kFetchedKey = "remoteconfig.fetchedValues";
    static constexpr const char* kActiveKey = "remoteconfig.activeValues";
    static constexpr const char* kFetchTimeKey = "remoteconfig.lastFetchTime";

    struct Options {
        double connectTimeoutSeconds = 10.0;
        double totalTimeoutSeconds = 20.0;
        std::function<int64_t()> clock;  // Unix seconds; the system clock when empty
    };

    // `store` null: PreferenceStore::Current() at each use.
    HttpRemoteConfigProvider(HttpClient& http, BackendAddress address, PreferenceStore* store = nullptr);
    HttpRemoteConfigProvider(HttpClient& http, BackendAddress address, PreferenceStore* store, Options options);
    ~HttpRemoteConfigProvider() override;

    void SetDefaults(const std::unordered_map<std::string, std::string>& defaults) override;
    void Fetch(int64_t cacheExpirationSeconds, std::function<void(const RemoteConfigFetchResult&)> done) override;
    void Activate(std::function<void(bool changed)> done) override;
    ConfigValue GetValue(const std::string& key) const override;
    void Poll() override;

private:
    using Values = std::map<std::string, std::string>;

    PreferenceStore& Store() const;
    int64_t Now() const;
    std::optional<Values> Load(const char* key) const;
    void Finish(const RemoteConfigFetchResult& result);

    HttpClient& http_;
    BackendAddress address_;
    PreferenceStore* store_;
    Options options_;
    std::unordered_map<std::string, std::string> defaults_;
    std::optional<Values> fetched_;
    Values active_;
    HttpClient::RequestId request_ = 0;
    std::vector<std::function<void(const RemoteConfigFetchResult&)>> waiting_;  // callers of the running fetch
    std::vector<std::function<void()>> deferred_;
};

}  // namespace platform
