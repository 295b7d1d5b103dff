/*
 * Runs the HTTP config provider against a local fake server and an in-memory store, and checks
 * which layer answers for a key: the activated server values, the defaults, or neither. A test
 * launches a provider, calls Fetch() and pumps Poll() until the callback answers; what was fetched
 * shows only after Activate(). Server, store and clock belong to the fixture, so a second provider
 * launched within a test finds what the first one saved, as after a restart of the app, and tests
 * pass time by changing `now`.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <optional>

#include "platform/Log.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/net/CurlHttpClient.h"
#include "platform/net/HttpAuth.h"
#include "platform/services/HttpRemoteConfigProvider.h"
#include "tests/support/FakeHttpServer.h"

namespace platform {
namespace {

const std::string kKey = "config-key";

class HttpRemoteConfigProviderTest : public ::testing::Test {
protected:
    // Swallows log output, since several tests provoke failures on purpose. The former hook is
    // kept and put back in TearDown(), so tests outside this fixture log as before.
    void SetUp() override { previousHook_ = Log::SetCapture([](LogLevel, const std::string&) {}); }
    void TearDown() override { Log::SetCapture(previousHook_); }

    std::unique_ptr<HttpRemoteConfigProvider> Launch(BackendAddress address) {
        // The clock lambda reads `now` through `this` at each call, so a test can move time after
        // the launch. The provider gets pointers into the fixture, which outlives the providers
        // held in test bodies.
        auto provider = std::make_unique<HttpRemoteConfigProvider>(
            http, address, &store, HttpRemoteConfigProvider::Options{5, 5, [this] { return now; }});
        provider->SetDefaults({{"BulbBoosterCost", "50"}, {"EraserBoosterCost", "25"}, {"InitialCredit", "250"}});
        return provider;
    }
    std::unique_ptr<HttpRemoteConfigProvider> Launch() { return Launch({"http", "127.0.0.1", server.Port(), kKey}); }

    RemoteConfigFetchResult Fetch(RemoteConfigProvider& provider, int64_t expiry) {
        std::optional<RemoteConfigFetchResult> result;
        provider.Fetch(expiry, [&](const RemoteConfigFetchResult& r) { result = r; });
        // Callbacks have to arrive through Poll(), so an answer that is already here is an error.
        // If none has come when polling ends, a default result is returned instead of reading an
        // empty optional.
        EXPECT_FALSE(result) << "answered inside Fetch()";
        FakeHttpServer::PollUntil([&] { provider.Poll(); }, [&] { return result.has_value(); });
        return result.value_or(RemoteConfigFetchResult{});
    }

    bool Activate(RemoteConfigProvider& provider) {
        std::optional<bool> changed;
        provider.Activate([&](bool c) { changed = c; });
        // One Poll() is enough because activation needs no network. If the callback has still not
        // run, value() throws and the test fails.
        provider.Poll();
        return changed.value();
    }

    // Atomic because the server handler reads it on another thread while a test changes it; `body`
    // is guarded by `bodyMutex` for the same reason.
    std::atomic<int> status{200};
    std::string body = R"({"values":{"BulbBoosterCost":"40","caps":"90"}})";
    std::mutex bodyMutex;
    // Declared after the status, body and mutex that its handler uses: members are destroyed in
    // reverse order, so the server goes before them.
    FakeHttpServer server{[this](FakeHttpServer& s) {
        s.Get("/v1/config", [this](const httplib::Request&, httplib::Response& res) {
            std::lock_guard lock(bodyMutex);
            res.status = status;
            res.set_content(status == 200 ? body : R"({"error":{"code":"internal","message":"down"}})",
                            "application/json");
        });
    }};
    CurlHttpClient http;
    MemoryPreferenceStore store;
    // The fake time in seconds. Only differences from it matter to the tests.
    int64_t now = 1'800'000'000;

private:
    Log::Hook previousHook_;
};

TEST_F(HttpRemoteConfigProviderTest, FetchedValuesShowOnlyAfterActivation) {
    auto provider = Launch();
    auto result = Fetch(*provider, 0);
    EXPECT_EQ(result.status, RemoteConfigFetchResult::Status::Success);
    EXPECT_FALSE(result.fromCache);
    EXPECT_EQ(server.Requests().at(0).Header("Authorization"), HttpAuth::Basic(kKey, "").second);

    // The server sent 40, but until activation the default of 50 still answers.
    EXPECT_EQ(provider->GetValue("BulbBoosterCost").text, "50");
    EXPECT_TRUE(Activate(*provider));
    EXPECT_FALSE(Activate(*provider));  // nothing new the second time

    // One row for each case: a remote value that beats its default, a remote value without a
    // default, a default the server did not send, and a key nobody knows.
    const struct {
        const char* key;
        const char* text;
        ConfigValueSource source;
    } cases[] = {
        {"BulbBoosterCost", "40", ConfigValueSource::Remote},
        {"caps", "90", ConfigValueSource::Remote},
        {"EraserBoosterCost", "25", ConfigValueSource::Default},
        {"NoSuchKey", "", ConfigValueSource::Static},
    };
    for (const auto& c : cases) {
        auto value = provider->GetValue(c.key);
        EXPECT_EQ(value.text, c.text) << c.key;
        EXPECT_EQ(value.source, c.source) << c.key;
    }
}

TEST_F(HttpRemoteConfigProviderTest, RecentFetchIsServedFromTheCacheUntilItExpires) {
    auto provider = Launch();
    Fetch(*provider, 3600);
    // An age of 3599 s is below the limit of 3600 and is served from the cache. One second more
    // makes the age equal to the limit, which already counts as expired.
    now += 3599;
    EXPECT_TRUE(Fetch(*provider, 3600).fromCache);
    EXPECT_EQ(server.RequestCount(), 1u);
    now += 1;
    EXPECT_FALSE(Fetch(*provider, 3600).fromCache);
    EXPECT_EQ(server.RequestCount(), 2u);
    // The age becomes -100000 s, which a plain "age < 3600" test would accept as fresh.
    now -= 100'000;  // the clock went back: the stored time cannot be trusted
    EXPECT_FALSE(Fetch(*provider, 3600).fromCache);
    EXPECT_EQ(server.RequestCount(), 3u);
}

TEST_F(HttpRemoteConfigProviderTest, ValuesAndFetchTimeSurviveARelaunch) {
    {
        // The inner scope destroys the first provider before the second one reads the same store.
        auto first = Launch();
        Fetch(*first, 0);
        Activate(*first);
    }
    auto second = Launch();
    EXPECT_EQ(second->GetValue("BulbBoosterCost").text, "40");  // active values come back
    now += 60;
    auto cached = Fetch(*second, RemoteConfigProvider::kDefaultCacheExpirationSeconds);
    EXPECT_EQ(cached.status, RemoteConfigFetchResult::Status::Success);
    EXPECT_TRUE(cached.fromCache);
    EXPECT_EQ(server.RequestCount(), 1u);

    // Fetched but not activated before the relaunch: still there to activate.
    {
        std::lock_guard lock(bodyMutex);
        body = R"({"values":{"BulbBoosterCost":"30"}})";
    }
    // An expiry of 0 forces a request although the stored fetch is only 60 s old.
    Fetch(*second, 0);
    second.reset();
    auto third = Launch();
    EXPECT_EQ(third->GetValue("BulbBoosterCost").text, "40");
    EXPECT_TRUE(Activate(*third));
    EXPECT_EQ(third->GetValue("BulbBoosterCost").text, "30");
    // Activation replaces the whole remote set instead of merging it. The new body has no "caps"
    // and there is no default for it, so the old 90 must not linger.
    EXPECT_EQ(third->GetValue("caps").source, ConfigValueSource::Static);  // gone from the server
}

TEST_F(HttpRemoteConfigProviderTest, FailedFetchesKeepTheValues) {
    auto provider = Launch();
    Fetch(*provider, 0);
    Activate(*provider);

    status = 500;
    auto failed = Fetch(*provider, 0);
    EXPECT_EQ(failed.status, RemoteConfigFetchResult::Status::Failure);
    // The message in the server's JSON error body has to reach the caller's error text.
    EXPECT_NE(failed.error.find("down"), std::string::npos);

    status = 200;
    {
        std::lock_guard lock(bodyMutex);
        // Status 200 with a body that is not JSON, as a login page would send. It counts as a
        // failure and must not overwrite the stored values, so nothing is left to activate
        // afterwards.
        body = "<html>captive portal</html>";
    }
    EXPECT_EQ(Fetch(*provider, 0).status, RemoteConfigFetchResult::Status::Failure);
    EXPECT_FALSE(Activate(*provider));
    EXPECT_EQ(provider->GetValue("BulbBoosterCost").text, "40");
}

TEST_F(HttpRemoteConfigProviderTest, WithoutAddressOrNetworkEveryValueKeepsItsDefault) {
    for (const BackendAddress& address : {BackendAddress{"http", "", 7350, kKey}, BackendAddress{"http", "127.0.0.1", 1, kKey}}) {
        // Both passes share the store, so it is emptied to keep the first from influencing the
        // second. The first address has no host, the second a port where no server is expected.
        store.DeleteAll();
        auto provider = Launch(address);
        EXPECT_EQ(Fetch(*provider, 0).status, RemoteConfigFetchResult::Status::Failure) << address.host;
        EXPECT_FALSE(Activate(*provider));
        EXPECT_EQ(provider->GetValue("BulbBoosterCost").text, "50");
        EXPECT_EQ(provider->GetValue("BulbBoosterCost").source, ConfigValueSource::Default);
    }
}

TEST_F(HttpRemoteConfigProviderTest, ConcurrentFetchesShareOneRequest) {
    auto provider = Launch();
    int answers = 0;
    provider->Fetch(0, [&](const auto& r) { answers += r.status == RemoteConfigFetchResult::Status::Success; });
    // Issued before any Poll(), while the first request is still open, so it joins that request.
    // Both callbacks are still answered; each success adds 1 to `answers`.
    provider->Fetch(0, [&](const auto& r) { answers += r.status == RemoteConfigFetchResult::Status::Success; });
    FakeHttpServer::PollUntil([&] { provider->Poll(); }, [&] { return answers == 2; });
    EXPECT_EQ(answers, 2);
    EXPECT_EQ(server.RequestCount(), 1u);
}

TEST_F(HttpRemoteConfigProviderTest, DamagedStoredValuesAreIgnored) {
    store.SetString(HttpRemoteConfigProvider::kActiveKey, "{not json");
    // Valid JSON but not an object, so it holds no values. With the fetch time set to `now` the
    // age is 0, and only the unusable content can force the new request expected below.
    store.SetString(HttpRemoteConfigProvider::kFetchedKey, "[1]");
    store.SetString(HttpRemoteConfigProvider::kFetchTimeKey, std::to_string(now));
    auto provider = Launch();
    EXPECT_EQ(provider->GetValue("BulbBoosterCost").text, "50");
    EXPECT_FALSE(Fetch(*provider, 3600).fromCache);  // nothing usable cached
}

}  // namespace
}  // namespace platform
