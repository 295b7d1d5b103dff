/*
 * Fetches configuration values from the backend, keeps them across runs and serves them by key.
 * Values pass through two stages: Fetch() fills the fetched set, and Activate() makes it the
 * active set that GetValue() reads, with the defaults behind it. Both sets are written to the
 * preference store and loaded again by the constructor. Results that need no request are queued
 * and delivered by Poll().
 */
#include "platform/services/HttpRemoteConfigProvider.h"

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <ctime>

#include "platform/Log.h"
#include "platform/net/HttpAuth.h"
#include "platform/services/BackendAnswers.h"

namespace platform {
namespace {

// Writes the object that Load() reads back, so the two must keep the same shape.
std::string ToJson(const std::map<std::string, std::string>& values) {
    return nlohmann::json(values).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

HttpRemoteConfigProvider::HttpRemoteConfigProvider(HttpClient& http, BackendAddress address, PreferenceStore* store)
    : HttpRemoteConfigProvider(http, std::move(address), store, Options{}) {}

HttpRemoteConfigProvider::HttpRemoteConfigProvider(HttpClient& http, BackendAddress address, PreferenceStore* store,
                                                   Options options)
    : http_(http), address_(std::move(address)), store_(store), options_(std::move(options)) {
    // With nothing readable stored, fetched_ stays unset, which makes Fetch() ask the server
    // whatever the stored time says; active_ just starts empty.
    fetched_ = Load(kFetchedKey);
    active_ = Load(kActiveKey).value_or(Values{});
}

HttpRemoteConfigProvider::~HttpRemoteConfigProvider() {
    // An id of 0 means that no request is running.
    if (request_ != 0) http_.Cancel(request_);
}

// Looked up on every use, so without a store of its own the provider follows whichever one is
// current.
PreferenceStore& HttpRemoteConfigProvider::Store() const { return store_ ? *store_ : PreferenceStore::Current(); }

int64_t HttpRemoteConfigProvider::Now() const {
    return options_.clock ? options_.clock() : static_cast<int64_t>(std::time(nullptr));
}

std::optional<HttpRemoteConfigProvider::Values> HttpRemoteConfigProvider::Load(const char* key) const {
    if (!Store().HasKey(key)) return std::nullopt;
    // Stored in the same shape as the server's answer body.
    auto values = BackendAnswers::ParseConfigValues("{\"values\":" + Store().GetString(key) + "}");
    if (!values) Log::Warning(std::string("RemoteConfig: stored ") + key + " is damaged; ignored");
    return values;
}

void HttpRemoteConfigProvider::SetDefaults(const std::unordered_map<std::string, std::string>& defaults) {
    defaults_ = defaults;
}

void HttpRemoteConfigProvider::Fetch(int64_t cacheExpirationSeconds,
                                     std::function<void(const RemoteConfigFetchResult&)> done) {
    // The second test covers an answer that is still queued in deferred_, when there is a waiting
    // caller but no request.
    waiting_.push_back(std::move(done));
    if (request_ != 0 || waiting_.size() > 1) return;  // the running fetch answers this one too

    // Text that holds no number reads as 0, which the test below treats as never fetched.
    const int64_t last = std::strtoll(Store().GetString(kFetchTimeKey).c_str(), nullptr, 10);
    const int64_t age = Now() - last;
    // Fetched at 1000 and asked at 1300, values pass with an expiry of 600 but not with 300, as
    // the age must be smaller. A negative age means the clock was set back, so the server is asked
    // again.
    if (fetched_ && last > 0 && age >= 0 && age < cacheExpirationSeconds) {
        deferred_.push_back([this] { Finish({RemoteConfigFetchResult::Status::Success, true, {}}); });
        return;
    }
    const std::string base = address_.BaseUrl();
    if (base.empty()) {
        deferred_.push_back([this] { Finish({RemoteConfigFetchResult::Status::Failure, false, "no server address"}); });
        return;
    }
    HttpRequest request;
    request.url = base + "/v1/config";
    request.headers = {{"Accept", "application/json"}, HttpAuth::Basic(address_.serverKey, "")};
    request.connectTimeoutSeconds = options_.connectTimeoutSeconds;
    request.totalTimeoutSeconds = options_.totalTimeoutSeconds;
    request_ = http_.Send(request, [this](const HttpResponse& response) {
        // Cleared before Finish(), so that a callback may start the next fetch.
        request_ = 0;
        std::string error;
        if (!response.error.empty()) {
            error = response.error;
        } else if (response.status != 200) {
            error = BackendAnswers::ParseError(response.status, response.body).ToString();
        } else if (auto values = BackendAnswers::ParseConfigValues(response.body)) {
            // Only the fetched set changes here; the game sees no new values before Activate().
            fetched_ = std::move(*values);
            Store().SetString(kFetchedKey, ToJson(*fetched_));
            Store().SetString(kFetchTimeKey, std::to_string(Now()));
            Store().Save();
            Finish({RemoteConfigFetchResult::Status::Success, false, {}});
            return;
        } else {
            error = "answer not understood";
        }
        Log::Error("RemoteConfig: fetch failed: " + error);
        Finish({RemoteConfigFetchResult::Status::Failure, false, error});
    });
}

void HttpRemoteConfigProvider::Finish(const RemoteConfigFetchResult& result) {
    // The list is emptied before the callbacks run, so a Fetch() made by one of them counts as a
    // first caller.
    auto waiting = std::move(waiting_);
    waiting_.clear();
    for (auto& callback : waiting)
        if (callback) callback(result);
}

void HttpRemoteConfigProvider::Activate(std::function<void(bool changed)> done) {
    // The comparison runs in Poll(), after the HttpClient's turn, so a fetch that completes in
    // between is still included.
    deferred_.push_back([this, done = std::move(done)] {
        const bool changed = fetched_ && *fetched_ != active_;
        if (changed) {
            active_ = *fetched_;
            Store().SetString(kActiveKey, ToJson(active_));
            Store().Save();
        }
        if (done) done(changed);
    });
}

ConfigValue HttpRemoteConfigProvider::GetValue(const std::string& key) const {
    // An active value wins over a default even if it is empty text; a key in neither map gives a
    // default-built ConfigValue.
    if (auto it = active_.find(key); it != active_.end()) return {it->second, ConfigValueSource::Remote};
    if (auto it = defaults_.find(key); it != defaults_.end()) return {it->second, ConfigValueSource::Default};
    return {};
}

void HttpRemoteConfigProvider::Poll() {
    http_.Poll();
    // Steps queued by a callback land in the emptied list and run at the next Poll().
    auto deferred = std::move(deferred_);
    deferred_.clear();
    for (auto& step : deferred) step();
}

}  // namespace platform
