#pragma once
#include <functional>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/services/RemoteConfigProvider.h"

namespace platform {

// A RemoteConfigProvider whose "server" is the `remote` map. Fetches answer
// `nextFetch` on the next Poll(); activation copies the fetched values.
class FakeRemoteConfigProvider : public RemoteConfigProvider {
public:
    std::map<std::string, std::string> remote;
    RemoteConfigFetchResult nextFetch{RemoteConfigFetchResult::Status::Success, false, {}};
    int fetches = 0;

    void SetDefaults(const std::unordered_map<std::string, std::string>& defaults) override { defaults_ = defaults; }
    void Fetch(int64_t, std::function<void(const RemoteConfigFetchResult&)> done) override {
        ++fetches;
        deferred_.push_back([this, done = std::move(done)] {
            if (nextFetch.status == RemoteConfigFetchResult::Status::Success) fetched_ = remote;
            if (done) done(nextFetch);
        });
    }
    void Activate(std::function<void(bool)> done) override {
        deferred_.push_back([this, done = std::move(done)] {
            const bool changed = fetched_ != active_;
            active_ = fetched_;
            if (done) done(changed);
        });
    }
    ConfigValue GetValue(const std::string& key) const override {
        if (auto it = active_.find(key); it != active_.end()) return {it->second, ConfigValueSource::Remote};
        if (auto it = defaults_.find(key); it != defaults_.end()) return {it->second, ConfigValueSource::Default};
        return {};
    }
    void Poll() override {
        auto deferred = std::move(deferred_);
        deferred_.clear();
        for (auto& step : deferred) step();
    }
    const std::unordered_map<std::string, std::string>& Defaults() const { return defaults_; }

private:
    std::unordered_map<std::string, std::string> defaults_;
    std::map<std::string, std::string> fetched_;
    std::map<std::string, std::string> active_;
    std::vector<std::function<void()>> deferred_;
};

}  // namespace platform
