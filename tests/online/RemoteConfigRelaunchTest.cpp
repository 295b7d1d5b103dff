#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <thread>

#include "FakeHttpServer.h"
#include "ServiceScene.h"
#include "platform/net/CurlHttpClient.h"
#include "platform/services/HttpRemoteConfigProvider.h"

namespace {

using testing_support::FakeServices;
using testing_support::ServiceScene;

// The remote values of one launch are kept by the HTTP provider in the
// player's store, so the next launch within the cache time applies them
// without asking the server again.
class RemoteConfigRelaunchTest : public ::testing::Test {
protected:
    std::unique_ptr<ServiceScene> Launch() {
        fakes = std::make_shared<FakeServices>();
        auto providers = fakes->Providers();
        providers.remoteConfig = std::make_shared<platform::HttpRemoteConfigProvider>(
            http, platform::BackendAddress{"http", "127.0.0.1", server.Port(), "key"}, store.get(),
            platform::HttpRemoteConfigProvider::Options{5, 5, [this] { return now; }});
        return std::make_unique<ServiceScene>(providers, store);
    }
    // Frames until the fetch has been applied or has failed (at most 5 s).
    static void RunUntilFetched(ServiceScene& s) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (std::chrono::steady_clock::now() < end && !s.Logged("Fetch encountered an error.") &&
               s.config().BulbBoosterCost == 50) {
            s.scene().Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        s.scene().Advance(0.05f);  // the activation's continuation
    }

    std::mutex mutex;
    std::string body = R"({"values":{"BulbBoosterCost":"40","LeaderboardStartLevel":"12"}})";
    platform::FakeHttpServer server{[this](platform::FakeHttpServer& srv) {
        srv.Get("/v1/config", [this](const httplib::Request&, httplib::Response& res) {
            std::lock_guard lock(mutex);
            res.set_content(body, "application/json");
        });
    }};
    platform::CurlHttpClient http;
    std::shared_ptr<platform::MemoryPreferenceStore> store = std::make_shared<platform::MemoryPreferenceStore>();
    std::shared_ptr<FakeServices> fakes;
    int64_t now = 1'800'000'000;
};

TEST_F(RemoteConfigRelaunchTest, TheNextLaunchWithinTheCacheTimeUsesTheStoredValues) {
    {
        auto first = Launch();
        RunUntilFetched(*first);
        EXPECT_EQ(first->config().BulbBoosterCost, 40);
        EXPECT_EQ(first->config().LeaderboardStartLevel, 12);
    }
    ASSERT_EQ(server.RequestCount(), 1u);
    {
        std::lock_guard lock(mutex);
        body = R"({"values":{"BulbBoosterCost":"45"}})";
    }

    now += 3600;  // an hour later: the stored fetch is fresh
    {
        auto second = Launch();
        RunUntilFetched(*second);
        EXPECT_EQ(second->config().BulbBoosterCost, 40);
        EXPECT_EQ(second->config().LeaderboardStartLevel, 12);
        EXPECT_EQ(server.RequestCount(), 1u) << "served from the stored fetch";
    }

    now += 12 * 3600;  // past the twelve hours: the server is asked again
    auto third = Launch();
    third->scene().Advance(0.05f);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < end && third->config().BulbBoosterCost != 45) {
        third->scene().Frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(third->config().BulbBoosterCost, 45);
    EXPECT_EQ(third->config().LeaderboardStartLevel, 10) << "no longer in the fetched set";
    EXPECT_EQ(server.RequestCount(), 2u);
}

}  // namespace
