// The game's backend client against the real server: start-up sign-in, a
// relaunch that refreshes, and a score that reaches the boards.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "BackendServerProcess.h"
#include "RecordingHttpClient.h"
#include "FakeDevice.h"
#include "online/BackendController.h"
#include "online/DesktopOnlineServices.h"
#include "online/InternetConnectionChecker.h"
#include "online/OnlineServices.h"
#include "online/ServerSettings.h"
#include "platform/Device.h"
#include "platform/Log.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/Scene.h"
#include "platform/Settings.h"
#include "platform/net/CurlHttpClient.h"

using Scripts::Service::BackendController;
using Scripts::Service::InternetConnectionChecker;
using Scripts::Service::LeaderboardData;
using Strings = std::vector<std::string>;

namespace {

class BackendServerTest : public ::testing::Test {
protected:
    virtual nlohmann::json ServerSettings() const { return nlohmann::json::object(); }

    void SetUp() override {
        if (!server.Start(ServerSettings())) GTEST_SKIP() << "real backend not available: " << server.error;
        previousHook = platform::Log::SetCapture(
            [this](platform::LogLevel, const std::string& line) { logs.push_back(line); });
        platform::Settings::SetCurrent(std::make_shared<platform::Settings>(server.GameSettings()));
        store = std::make_shared<platform::MemoryPreferenceStore>();
        platform::PreferenceStore::SetCurrent(store);
        device = std::make_shared<platform::FakeDevice>();
        device->deviceIdentifier = "real-server-device-01";
        platform::Device::SetCurrent(device);
        http = std::make_shared<testing_support::RecordingHttpClient>();
        Scripts::Service::OnlineServices::SetCurrent(std::make_shared<Scripts::Service::DesktopOnlineServices>(http));
    }
    void TearDown() override {
        scene.reset();
        if (!IsSkipped()) {
            Scripts::Service::OnlineServices::SetCurrent(nullptr);
            platform::Device::SetCurrent(nullptr);
            platform::PreferenceStore::SetCurrent(nullptr);
            platform::Settings::SetCurrent(nullptr);
            platform::Log::SetCapture(previousHook);
        }
        server.Stop();
        EXPECT_FALSE(server.Running()) << "no server left behind";
    }

    // A new game scene wired as the game's scene builder does, on the same
    // store; runs until the connection and region update are done.
    BackendController& Launch() {
        scene.reset();
        http->requests.clear();
        scene = std::make_unique<platform::Scene>();
        scene->BeginBuild();
        auto& managers = scene->root().AddChild("Managers");
        const auto& settings = platform::Settings::Current();
        auto online = Scripts::Service::OnlineServices::Current();
        managers.AddComponent<InternetConnectionChecker>().probe =
            online->MakeProbe(Scripts::Service::ServerSettings::ProbeUrl(settings));
        auto& backend = managers.AddComponent<BackendController>();
        backend.serverType = Scripts::Service::ServerSettings::SelectedType(settings);
        backend.clientFactory = [online](const platform::BackendAddress& a) { return online->MakeClient(a); };
        scene->EndBuild();
        RunUntil([&] { return backend.IsConnected && !backend.Account.user.location.empty(); });
        return backend;
    }

    template <class Done>
    void RunUntil(Done done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            scene->Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        ASSERT_TRUE(done()) << "no answer from the server within 10 s";
    }

    template <class T, class Start>
    T Await(Start start) {
        std::optional<T> answer;
        start([&answer](T value) { answer = std::move(value); });
        RunUntil([&] { return answer.has_value(); });
        return answer.value_or(T{});
    }

    bool Sent(const std::string& request) const {
        return std::find(http->requests.begin(), http->requests.end(), request) != http->requests.end();
    }

    testing_support::BackendServerProcess server;
    std::shared_ptr<platform::MemoryPreferenceStore> store;
    std::shared_ptr<platform::FakeDevice> device;
    std::shared_ptr<testing_support::RecordingHttpClient> http;
    std::unique_ptr<platform::Scene> scene;
    std::vector<std::string> logs;
    platform::Log::Hook previousHook;
};

TEST_F(BackendServerTest, SignInRelaunchRefreshAndScoreOnTheBoards) {
    // First launch: a fresh device signs in and keeps its tokens.
    auto& first = Launch();
    EXPECT_EQ(http->requests, (Strings{"GET /v1/health", "POST /v1/auth/device?create=true", "GET /v1/account",
                                       "PUT /v1/account", "GET /v1/account"}));
    ASSERT_TRUE(first.Session.has_value());
    EXPECT_TRUE(first.Session->created);
    const std::string uid = first.Session->userId;
    EXPECT_EQ(first.Account.user.id, uid);
    EXPECT_EQ(first.Account.user.location, "en");
    EXPECT_EQ(store->GetString(BackendController::DEVICE_IDENTIFIER_PREF_KEY), "real-server-device-01");
    EXPECT_EQ(store->GetString("backend.sessionLocal"), first.Session->authToken);
    EXPECT_EQ(store->GetString("backend.sessionRefreshLocal"), first.Session->refreshToken);
    const std::string firstToken = first.Session->authToken;

    EXPECT_TRUE(Await<bool>([&](auto done) { first.UpdateUserData("RealTester", 0, done); }));
    EXPECT_EQ(first.Account.user.displayName, "RealTester");
    const std::string reply = Await<std::string>([&](auto done) {
        first.SendLeaderboardData({42, 1, first.Account.user.displayName, 0, "en"}, done);
    });
    EXPECT_NE(reply.find("\"lifetime\""), std::string::npos) << reply;

    // Relaunch on the same store: the stored session is refreshed, not signed in again.
    auto& second = Launch();
    EXPECT_TRUE(Sent("POST /v1/auth/refresh"));
    EXPECT_FALSE(Sent("POST /v1/auth/device?create=true"));
    EXPECT_EQ(second.Account.user.id, uid);
    EXPECT_NE(store->GetString("backend.sessionLocal"), firstToken);
    EXPECT_EQ(store->GetString("backend.sessionLocal"), second.Session->authToken);

    // The submitted score is in the top list and in the own rows of both boards.
    auto top = Await<std::optional<std::vector<LeaderboardData>>>([&](auto done) {
        second.ReceiveLeaderboardTopLifeTimeData(BackendController::REGIONAL_LIFETIME_LEADERBOARD_NAME_PREFIX(), done);
    });
    ASSERT_TRUE(top.has_value());
    auto own = std::find_if(top->begin(), top->end(), [&](const LeaderboardData& r) { return r.owner_id == uid; });
    ASSERT_NE(own, top->end());
    EXPECT_EQ(own->score, 42);
    EXPECT_EQ(own->rank, 1);
    EXPECT_EQ(own->displayName, "RealTester");

    auto periodic = Await<std::optional<LeaderboardData>>([&](auto done) {
        second.GetUserRank(BackendController::REGIONAL_PERIODIC_LEADERBOARD_NAME_PREFIX(), done);
    });
    ASSERT_TRUE(periodic.has_value());
    EXPECT_EQ(periodic->score, 1);
    EXPECT_EQ(periodic->avatarIndex, 0);

    // Another player's name is taken (in any letter case); the own one and an unused one are free.
    httplib::Client other("127.0.0.1", server.port);
    other.set_basic_auth(testing_support::BackendServerProcess::kServerKey, "");
    auto signIn = other.Post("/v1/auth/device?create=true", R"({"id":"real-server-device-02"})", "application/json");
    ASSERT_TRUE(signIn && signIn->status == 200);
    httplib::Client otherAccount("127.0.0.1", server.port);
    otherAccount.set_bearer_token_auth(nlohmann::json::parse(signIn->body)["token"].get<std::string>());
    auto rename = otherAccount.Put("/v1/account", R"({"username":"OtherPlayer"})", "application/json");
    ASSERT_TRUE(rename);
    ASSERT_EQ(rename->status, 200) << rename->body;
    auto check = [&](const std::string& name) {
        auto result = Await<platform::BackendResult<bool>>([&](auto done) { second.CheckUser(name, done); });
        EXPECT_TRUE(result.ok) << name;
        return result.value;
    };
    EXPECT_FALSE(check("otherplayer"));
    EXPECT_TRUE(check("realtester"));
    EXPECT_TRUE(check("NobodyHere"));
    const auto errors = std::count_if(logs.begin(), logs.end(), [](const auto& l) { return l.rfind("Error", 0) == 0; });
    EXPECT_EQ(errors, 0);
}

// Auth tokens of 30 s are always within the client's renewal window, so it
// renews them on its own before each call.
class BackendServerShortTokenTest : public BackendServerTest {
protected:
    nlohmann::json ServerSettings() const override { return {{"auth_token_seconds", 30}}; }
};

TEST_F(BackendServerShortTokenTest, SessionsRenewedOnTheirOwnAreKeptAndStored) {
    auto& backend = Launch();
    ASSERT_FALSE(http->refreshedTokens.empty()) << "the client renewed the session";
    EXPECT_EQ(backend.Session->authToken, http->refreshedTokens.back());
    EXPECT_EQ(store->GetString("backend.sessionLocal"), http->refreshedTokens.back());

    EXPECT_TRUE(Await<bool>([&](auto done) { backend.UpdateUserData("Renewer", 2, done); }));
    EXPECT_EQ(store->GetString("backend.sessionLocal"), http->refreshedTokens.back());
    EXPECT_EQ(backend.Account.user.avatarUrl, "2");
}

}  // namespace
