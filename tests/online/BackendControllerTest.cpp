// BackendController and InternetConnectionChecker over the fake backend:
// start-up order, retries on the real-time clock, how a launch gets its
// session, and each operation's answers and failure lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "BackendTestClient.h"
#include "FakeConnectivityProbe.h"
#include "FakeDevice.h"
#include "FakeGameBackendClient.h"
#include "online/BackendController.h"
#include "online/InternetConnectionChecker.h"
#include "platform/Device.h"
#include "platform/Log.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "platform/Settings.h"
#include "ui/LocalizationManager.h"

using platform::BackendError;
using platform::LeaderboardRecord;
using Scripts::Service::BackendController;
using Scripts::Service::BackendLeaderboardData;
using Scripts::Service::InternetConnectionChecker;
using Scripts::Service::LeaderboardData;
using Scripts::Service::ServerType;
using Strings = std::vector<std::string>;

namespace {

struct LaunchOptions {
    bool online = true;
    ServerType type = ServerType::Local;
    std::string language;  // with a localisation manager when set
    bool isTesting = false;
};

LaunchOptions Offline() {
    LaunchOptions o;
    o.online = false;
    return o;
}

LaunchOptions InLanguage(std::string language) {
    LaunchOptions o;
    o.language = std::move(language);
    return o;
}

LaunchOptions Testing(ServerType type) {
    LaunchOptions o;
    o.type = type;
    o.isTesting = true;
    return o;
}

// Public members: the table cases arrange the fixture through them.
class BackendControllerTest : public ::testing::Test {
public:
    void SetUp() override {
        previousHook = platform::Log::SetCapture(
            [this](platform::LogLevel, const std::string& line) { logs.push_back(line); });
        store = std::make_shared<platform::MemoryPreferenceStore>();
        platform::PreferenceStore::SetCurrent(store);
        device = std::make_shared<platform::FakeDevice>();
        device->deviceIdentifier = "desktop-device-0001";
        platform::Device::SetCurrent(device);
        platform::Settings::SetCurrent(std::make_shared<platform::Settings>(nlohmann::json{
            {"serverType", "local"},
            {"servers",
             {{"local", {{"scheme", "http"}, {"host", "127.0.0.1"}, {"port", 7350}, {"serverKey", "local-key"}}},
              {"production", {{"host", "api.example.org"}, {"serverKey", "production-key"}}}}}}));
#ifdef WORDVEIL_SOURCE_DIR
        previousRoot = platform::Resources::Root();
        platform::Resources::SetRoot(WORDVEIL_SOURCE_DIR);
#endif
    }
    void TearDown() override {
        scene.reset();
        platform::Log::SetCapture(previousHook);
        platform::Settings::SetCurrent(nullptr);
        platform::Device::SetCurrent(nullptr);
        platform::PreferenceStore::SetCurrent(nullptr);
#ifdef WORDVEIL_SOURCE_DIR
        platform::Resources::SetRoot(previousRoot);
#endif
    }

    // A new game scene on the same store and server, run until it settles.
    BackendController& Launch(const LaunchOptions& options = LaunchOptions()) {
        scene.reset();
        server.calls.clear();
        logs.clear();
        clientTimes.clear();
        addresses.clear();
        scene = std::make_unique<platform::Scene>();
        scene->BeginBuild();
        auto& managers = scene->root().AddChild("Managers");
        if (!options.language.empty()) {
            store->SetString("language", options.language);
            managers.AddComponent<Scripts::Manager::LocalizationManager>();
        }
        probe = std::make_shared<platform::FakeConnectivityProbe>();
        probe->online = options.online;
        managers.AddComponent<InternetConnectionChecker>().probe = probe;
        auto& backend = managers.AddComponent<BackendController>();
        backend.serverType = options.type;
        backend.isTesting = options.isTesting;
        backend.testId = "tester-custom-01";
        backend.clock = [this] { return server.now; };
        backend.clientFactory = [this](const platform::BackendAddress& address) {
            clientTimes.push_back(scene->time().realtimeSinceStartup());
            addresses.push_back(address);
            if (onClientMade) onClientMade(clientTimes.size());
            return std::make_unique<testing_support::BackendTestClient>(server);
        };
        scene->EndBuild();
        scene->Advance(0.5f);
        return backend;
    }

    // Starts an operation and runs frames until it answers.
    template <class T, class Start>
    T Await(Start start) {
        std::optional<T> answer;
        start([&answer](T value) { answer = std::move(value); });
        for (int i = 0; i < 60 && !answer; ++i) scene->Frame();
        EXPECT_TRUE(answer.has_value()) << "no answer within a second";
        return answer.value_or(T{});
    }

    bool Logged(const std::string& line) const { return std::count(logs.begin(), logs.end(), line) > 0; }
    int Count(const std::string& line) const { return static_cast<int>(std::count(logs.begin(), logs.end(), line)); }
    std::string StoredAuth() const { return store->GetString("backend.sessionLocal"); }
    std::string StoredRefresh() const { return store->GetString("backend.sessionRefreshLocal"); }

    static LeaderboardRecord Record(const std::string& owner, int score, int rank, const std::string& meta) {
        return {"board", owner, owner, std::to_string(score), std::to_string(rank), meta, ""};
    }

    platform::FakeGameBackendClient server;
    std::shared_ptr<platform::MemoryPreferenceStore> store;
    std::shared_ptr<platform::FakeDevice> device;
    std::shared_ptr<platform::FakeConnectivityProbe> probe;
    std::unique_ptr<platform::Scene> scene;
    std::vector<std::string> logs;
    std::vector<double> clientTimes;  // real time at which each client was made
    std::vector<platform::BackendAddress> addresses;
    std::function<void(std::size_t clientsMade)> onClientMade;
    platform::Log::Hook previousHook;
    std::filesystem::path previousRoot;
};

TEST_F(BackendControllerTest, FreshDeviceSignsInReadsAccountAndSetsItsRegion) {
    auto& backend = Launch();

    EXPECT_EQ(probe->checks, 1);
    EXPECT_TRUE(InternetConnectionChecker::instance->InternetConnection);
    EXPECT_TRUE(backend.IsConnected);
    ASSERT_EQ(addresses.size(), 1u);
    EXPECT_EQ(addresses[0].BaseUrl(), "http://127.0.0.1:7350");
    EXPECT_EQ(addresses[0].serverKey, "local-key");
    EXPECT_EQ(server.calls, (Strings{"AuthenticateDevice", "GetAccount", "UpdateAccount", "GetAccount"}));
    auto success = std::find(logs.begin(), logs.end(), "Success");
    EXPECT_NE(std::find(success, logs.end(), ">> Connection Success"), logs.end()) << "check answered first";

    const std::string uid = server.UserIdOfDevice("desktop-device-0001");
    ASSERT_FALSE(uid.empty());
    ASSERT_TRUE(backend.Session.has_value());
    EXPECT_EQ(backend.Session->userId, uid);
    EXPECT_EQ(store->GetString(BackendController::DEVICE_IDENTIFIER_PREF_KEY), "desktop-device-0001");
    EXPECT_EQ(StoredAuth(), backend.Session->authToken);
    EXPECT_EQ(StoredRefresh(), backend.Session->refreshToken);
    EXPECT_EQ(backend.Account.user.id, uid);
    EXPECT_EQ(backend.Account.user.location, "en");
    EXPECT_EQ(backend.retryConnectionCount, 0);
}

TEST_F(BackendControllerTest, OfflineAtStartTriesNothingAndOperationsAnswerNeutrally) {
    auto& backend = Launch(Offline());
    scene->Advance(120);

    EXPECT_TRUE(Logged("Error"));
    EXPECT_FALSE(InternetConnectionChecker::instance->InternetConnection);
    EXPECT_FALSE(backend.IsConnected);
    EXPECT_TRUE(clientTimes.empty());
    EXPECT_TRUE(server.calls.empty());

    EXPECT_FALSE(Await<bool>([&](auto done) { backend.UpdateUserData("Ayla", 0, done); }));
    EXPECT_EQ(Await<std::string>([&](auto done) { backend.SendLeaderboardData({1, 1, "Ayla", 0, "en"}, done); }), "");
    EXPECT_FALSE((Await<std::optional<std::vector<LeaderboardData>>>(
        [&](auto done) { backend.ReceiveLeaderboardTopLifeTimeData("regional_lifetime_leaderboard_en", done); })));
    EXPECT_FALSE((Await<std::optional<LeaderboardData>>(
        [&](auto done) { backend.GetUserRank("regional_lifetime_leaderboard_en", done); })));
    EXPECT_FALSE((Await<platform::BackendResult<bool>>([&](auto done) { backend.CheckUser("Ayla", done); })).ok);
    EXPECT_TRUE(Logged("Error: sign-in: not connected to the backend"));
    EXPECT_TRUE(Logged("Error: no session"));
}

// The device's online and offline notices: back online, a fresh check and a
// connection as at start; gone, operations say so at once without a check.
TEST_F(BackendControllerTest, TheNetworkComingBackConnectsAndGoingAwayIsOfflineAtOnce) {
    using platform::NetworkReachability;
    device->reachability = NetworkReachability::NotReachable;
    auto& backend = Launch(Offline());
    ASSERT_FALSE(backend.IsConnected);

    // Back, but the server cannot be reached yet: still offline, no client.
    device->SetReachability(NetworkReachability::ViaLocalArea);
    scene->Advance(0.5f);
    EXPECT_EQ(probe->checks, 2);
    EXPECT_FALSE(backend.IsConnected);
    EXPECT_TRUE(clientTimes.empty());

    device->SetReachability(NetworkReachability::NotReachable);
    probe->online = true;
    device->SetReachability(NetworkReachability::ViaCarrierData);
    scene->Advance(0.5f);
    EXPECT_EQ(probe->checks, 3);
    EXPECT_TRUE(InternetConnectionChecker::instance->InternetConnection);
    EXPECT_TRUE(backend.IsConnected);
    EXPECT_EQ(server.calls, (Strings{"AuthenticateDevice", "GetAccount", "UpdateAccount", "GetAccount"}));

    device->SetReachability(NetworkReachability::NotReachable);
    EXPECT_FALSE(backend.IsConnected);
    EXPECT_FALSE(InternetConnectionChecker::instance->InternetConnection);
    EXPECT_EQ(probe->checks, 3);

    // Each return connects again, on the session it already has.
    server.calls.clear();
    device->SetReachability(NetworkReachability::ViaLocalArea);
    scene->Advance(0.5f);
    EXPECT_EQ(probe->checks, 4);
    EXPECT_TRUE(backend.IsConnected);
    EXPECT_EQ(std::count(server.calls.begin(), server.calls.end(), "AuthenticateDevice"), 0);
}

// A scene that is gone hears no more notices.
TEST_F(BackendControllerTest, AFinishedSceneStopsListeningToTheDevice) {
    Launch(Offline());
    scene.reset();
    device->SetReachability(platform::NetworkReachability::NotReachable);
    device->SetReachability(platform::NetworkReachability::ViaLocalArea);
    EXPECT_EQ(probe->checks, 1);
}

TEST_F(BackendControllerTest, FailedSignInsAreRetriedAfterZeroThirtyAndSixtySecondsOfRealTime) {
    server.failures["AuthenticateDevice"] = {0, "network", "connection refused"};
    auto& backend = Launch();
    scene->time().SetTimeScale(0.25f);  // the waits are real time
    scene->Advance(300);

    ASSERT_EQ(clientTimes.size(), 4u) << "first attempt and three retries";
    const double expected[] = {0, 0, 30, 90};
    for (std::size_t i = 0; i < 4; ++i) EXPECT_NEAR(clientTimes[i], expected[i], 0.1) << "attempt " << i;
    EXPECT_EQ(Count(">> Connection Failed"), 4);
    EXPECT_EQ(Count("Error: 0 network: connection refused"), 4);
    EXPECT_EQ(backend.retryConnectionCount, 4);
    EXPECT_FALSE(backend.IsConnected);
    EXPECT_FALSE(Logged(">> Connection Success"));
}

TEST_F(BackendControllerTest, ARetryThatSignsInEndsTheRetries) {
    server.failures["AuthenticateDevice"] = {503, "unavailable", "starting"};
    onClientMade = [this](std::size_t made) {
        if (made == 3) server.failures.clear();
    };
    auto& backend = Launch();
    scene->Advance(200);

    EXPECT_EQ(clientTimes.size(), 3u);
    EXPECT_TRUE(backend.IsConnected);
    EXPECT_EQ(backend.retryConnectionCount, 2);
    EXPECT_EQ(Count(">> Connection Success"), 1);
    EXPECT_EQ(backend.Account.user.location, "en") << "the region update ran after the late success";
}

TEST_F(BackendControllerTest, ARelaunchRefreshesRestoresOrSignsInAgain) {
    struct Case {
        const char* name;
        std::function<void(BackendControllerTest&)> arrange;
        Strings firstCalls;
        std::string logged;
    };
    const std::vector<Case> cases = {
        {"unexpired session is refreshed", [](BackendControllerTest& t) { t.server.now += 600; },
         {"RefreshSession", "GetAccount"}, ""},
        {"expired session signs in with the stored device id",
         [](BackendControllerTest& t) {
             t.server.now += t.server.authLifetime + 1;
             t.device->deviceIdentifier = "another-device-9999";
         },
         {"AuthenticateDevice", "GetAccount"}, ""},
        {"rejected refresh signs in again",
         [](BackendControllerTest& t) { t.server.RevokeRefreshToken(t.StoredRefresh()); },
         {"RefreshSession", "AuthenticateDevice", "GetAccount"},
         "Refresh edilemedi : 401 unauthorized: refresh token invalid or expired"},
        {"unreadable stored token signs in",
         [](BackendControllerTest& t) { t.store->SetString("backend.sessionLocal", "not-a-token"); },
         {"AuthenticateDevice", "GetAccount"}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server = platform::FakeGameBackendClient();
        store->DeleteAll();
        device->deviceIdentifier = "desktop-device-0001";
        Launch();
        const std::string uid = server.UserIdOfDevice("desktop-device-0001");
        const std::string firstAuth = StoredAuth();
        c.arrange(*this);

        auto& backend = Launch();
        const auto shown = std::min(server.calls.size(), c.firstCalls.size());
        EXPECT_EQ(Strings(server.calls.begin(), server.calls.begin() + shown), c.firstCalls);
        if (!c.logged.empty()) {
            EXPECT_TRUE(Logged(c.logged));
        }
        EXPECT_TRUE(backend.IsConnected);
        EXPECT_EQ(backend.Account.user.id, uid) << "same account";
        EXPECT_EQ(server.Users().size(), 1u) << "no second account";
        EXPECT_NE(StoredAuth(), firstAuth) << "the newer tokens are kept";
        EXPECT_EQ(StoredAuth(), backend.Session->authToken);
    }
}

TEST_F(BackendControllerTest, DeviceWithoutIdentifierGetsARandomOneThatLaterLaunchesKeep) {
    device->deviceIdentifier = "n/a";
    Launch();
    const std::string id = store->GetString(BackendController::DEVICE_IDENTIFIER_PREF_KEY);
    EXPECT_TRUE(std::regex_match(id, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}")))
        << id;
    const std::string uid = server.UserIdOfDevice(id);
    ASSERT_FALSE(uid.empty());

    server.now += server.authLifetime + 1;  // the next launch signs in again
    auto& backend = Launch();
    EXPECT_EQ(store->GetString(BackendController::DEVICE_IDENTIFIER_PREF_KEY), id);
    EXPECT_EQ(backend.Account.user.id, uid);
}

TEST_F(BackendControllerTest, TestIdIsUsedOnlyOutsideProduction) {
    auto& local = Launch(Testing(ServerType::Local));
    EXPECT_EQ(server.calls.front(), "AuthenticateCustom");
    EXPECT_TRUE(local.IsConnected);

    store->DeleteAll();
    auto& production = Launch(Testing(ServerType::Production));
    EXPECT_EQ(server.calls.front(), "AuthenticateDevice");
    ASSERT_EQ(addresses.size(), 1u);
    EXPECT_EQ(addresses[0].BaseUrl(), "https://api.example.org:7350");
    EXPECT_EQ(addresses[0].serverKey, "production-key");
    EXPECT_EQ(store->GetString("backend.session"), production.Session->authToken);
    EXPECT_EQ(store->GetString("backend.sessionRefresh"), production.Session->refreshToken);
    EXPECT_FALSE(store->HasKey("backend.sessionLocal"));
}

TEST_F(BackendControllerTest, RegionIsSetOnlyWhenMissingOrOther) {
    struct Case {
        std::string stored;
        std::string expected;
        bool updated;
    };
    for (const auto& c : std::vector<Case>{{"", "tr", true}, {"OTHER", "tr", true}, {"de", "de", false}}) {
        SCOPED_TRACE("stored location '" + c.stored + "'");
        server = platform::FakeGameBackendClient();
        store->DeleteAll();
        Launch();
        server.Users().begin()->second.location = c.stored;
        server.now += 60;

        auto& backend = Launch(InLanguage("tr"));
        EXPECT_EQ(std::count(server.calls.begin(), server.calls.end(), "UpdateAccount"), c.updated ? 1 : 0);
        EXPECT_EQ(backend.Account.user.location, c.expected);
    }
    // Board names follow the language at each use.
    EXPECT_EQ(BackendController::REGIONAL_LIFETIME_LEADERBOARD_NAME_PREFIX(), "regional_lifetime_leaderboard_tr");
    Scripts::Manager::LocalizationManager::instance->language = "pt";
    EXPECT_EQ(BackendController::REGIONAL_PERIODIC_LEADERBOARD_NAME_PREFIX(), "regional_periodic_leaderboard_pt");
}

TEST_F(BackendControllerTest, CheckUserIsFalseOnlyWhenAnotherPlayerHoldsTheName) {
    auto& backend = Launch();
    server.Users()["other-user"] = {"other-user", "Taken", "", "", "", ""};
    const std::string own = backend.Account.user.username;
    auto check = [&](const std::string& name) {
        return Await<platform::BackendResult<bool>>([&](auto done) { backend.CheckUser(name, done); });
    };
    for (const auto& [name, free] : std::vector<std::pair<std::string, bool>>{
             {"FreeName", true}, {own, true}, {"Taken", false}, {"tAKEN", false}}) {
        auto result = check(name);
        EXPECT_TRUE(result.ok) << name;
        EXPECT_EQ(result.value, free) << name;
    }
    server.failures["GetUsers"] = {500, "internal", "boom"};
    EXPECT_FALSE(check("FreeName").ok) << "a failed look-up fails the check";
    server.failures.erase("GetUsers");

    // A name checked before the session is at hand (the sign-in still under
    // way) waits for the session instead of failing.
    backend.Session.reset();
    auto early = check("Taken");
    EXPECT_TRUE(early.ok);
    EXPECT_FALSE(early.value);
    EXPECT_TRUE(backend.Session.has_value());
}

TEST_F(BackendControllerTest, UpdateUserDataWritesNameAndAvatarOrAnswersFalse) {
    auto& backend = Launch();
    server.calls.clear();
    EXPECT_TRUE(Await<bool>([&](auto done) { backend.UpdateUserData("Ayla", 3, done); }));
    EXPECT_EQ(server.calls, (Strings{"UpdateAccount", "GetAccount"})) << "the live session is reused";
    EXPECT_EQ(backend.Account.user.username, "Ayla");
    EXPECT_EQ(backend.Account.user.displayName, "Ayla");
    EXPECT_EQ(backend.Account.user.avatarUrl, "3");
    EXPECT_EQ(backend.displayName, "Ayla");

    server.Users()["other-user"] = {"other-user", "Taken", "", "", "", ""};
    EXPECT_FALSE(Await<bool>([&](auto done) { backend.UpdateUserData("Taken", 0, done); }));
    EXPECT_TRUE(Logged("Error: 409 already_exists: user name taken"));
    EXPECT_EQ(backend.displayName, "Ayla");
    EXPECT_EQ(backend.Account.user.username, "Ayla");
}

TEST_F(BackendControllerTest, ScoresGoToTheRpcAsOrderedJson) {
    auto& backend = Launch();
    std::string rpcId, rpcPayload;
    server.rpcHandler = [&](const std::string& id, const std::string& payload) {
        rpcId = id;
        rpcPayload = payload;
        return platform::BackendResult<std::string>::Success(R"({"lifetime":{"score":12,"rank":1}})");
    };
    const std::string reply = Await<std::string>(
        [&](auto done) { backend.SendLeaderboardData({12, 2, "Ay\"la", 0, "tr"}, done); });
    const std::string json =
        R"({"lifetimeScore":12,"periodicScore":2,"displayName":"Ay\"la","avatarIndex":0,"regionSuffix":"tr"})";
    EXPECT_EQ(rpcId, "submit_score_rpc");
    EXPECT_EQ(rpcPayload, json);
    EXPECT_TRUE(Logged("send Data :" + json));
    EXPECT_EQ(reply, R"({"lifetime":{"score":12,"rank":1}})");

    server.rpcHandler = [](const std::string&, const std::string&) {
        return platform::BackendResult<std::string>::Failure({400, "invalid_argument", "bad score"});
    };
    EXPECT_EQ(Await<std::string>([&](auto done) { backend.SendLeaderboardData({-1, 9, "x", 0, "xx"}, done); }), "");
    EXPECT_TRUE(Logged("Error: 400 invalid_argument: bad score"));
}

TEST_F(BackendControllerTest, TopListReadsFiftyRowsAndNamesNullAnonymous) {
    auto& backend = Launch();
    auto& board = server.boards["regional_lifetime_leaderboard_en"];
    board.push_back(Record("u0", 900, 1, R"({"displayName":"null","avatarIndex":2})"));
    board.push_back(Record("u1", 800, 2, R"({"displayName":"Ayla","avatarIndex":1})"));
    board.push_back(Record("u2", 700, 3, "not json"));
    for (int i = 3; i < 60; ++i) board.push_back(Record("u" + std::to_string(i), 900 - 10 * i, i + 1, "{}"));
    using Rows = std::optional<std::vector<LeaderboardData>>;
    auto read = [&] {
        return Await<Rows>([&](auto done) {
            backend.ReceiveLeaderboardTopLifeTimeData(BackendController::REGIONAL_LIFETIME_LEADERBOARD_NAME_PREFIX(),
                                                      done);
        });
    };

    Rows rows = read();
    EXPECT_TRUE(Logged("LeaderBoard Name : regional_lifetime_leaderboard_en"));
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 50u);
    EXPECT_EQ((*rows)[0].displayName, "Anonymous");
    EXPECT_EQ((*rows)[0].avatarIndex, 2);
    EXPECT_EQ((*rows)[0].score, 900);
    EXPECT_EQ((*rows)[0].rank, 1);
    EXPECT_EQ((*rows)[1].displayName, "Ayla");
    EXPECT_EQ((*rows)[1].owner_id, "u1");
    EXPECT_EQ((*rows)[2].displayName, "Anonymous") << "unreadable metadata";
    EXPECT_EQ((*rows)[49].owner_id, "u49");

    board[5].score = "lots";
    EXPECT_FALSE(read());
    server.failures["ListLeaderboardRecords"] = {503, "unavailable", "down"};
    EXPECT_FALSE(read());
    EXPECT_TRUE(Logged("Error: 503 unavailable: down"));
}

TEST_F(BackendControllerTest, UserRankIsTheOwnRowWithTheAccountsAvatar) {
    auto& backend = Launch();
    ASSERT_TRUE(Await<bool>([&](auto done) { backend.UpdateUserData("Me", 4, done); }));
    const std::string own = backend.Account.user.id;
    auto& board = server.boards["regional_periodic_leaderboard_en"];
    auto rank = [&] {
        return Await<std::optional<LeaderboardData>>(
            [&](auto done) { backend.GetUserRank("regional_periodic_leaderboard_en", done); });
    };

    EXPECT_FALSE(rank()) << "not on the board yet";
    for (int i = 0; i < 30; ++i)
        board.push_back(i == 12 ? Record(own, 55, 13, R"({"displayName":"Me","avatarIndex":0})")
                                : Record("u" + std::to_string(i), 100 - i, i + 1, "{}"));
    auto row = rank();
    ASSERT_TRUE(row);
    EXPECT_EQ(row->owner_id, own);
    EXPECT_EQ(row->score, 55);
    EXPECT_EQ(row->rank, 13);
    EXPECT_EQ(row->displayName, "Me");
    EXPECT_EQ(row->avatarIndex, 4);

    server.failures["ListLeaderboardRecordsAroundOwner"] = {500, "internal", "boom"};
    EXPECT_FALSE(rank());
    EXPECT_TRUE(Logged("Error: 500 internal: boom"));
}

TEST_F(BackendControllerTest, ControllerRemovedBeforeTheCheckAnswersIsLeftAlone) {
    scene = std::make_unique<platform::Scene>();
    auto& managers = scene->root().AddChild("Managers");
    probe = std::make_shared<platform::FakeConnectivityProbe>();
    managers.AddComponent<InternetConnectionChecker>().probe = probe;
    auto& backendElement = scene->root().AddChild("Backend");
    auto& backend = backendElement.AddComponent<BackendController>();
    int made = 0;
    backend.clientFactory = [&made](const platform::BackendAddress&) {
        ++made;
        return std::unique_ptr<platform::GameBackendClient>();
    };
    scene->DestroyImmediate(backendElement);
    scene->Advance(1);
    EXPECT_TRUE(InternetConnectionChecker::instance->InternetConnection);
    EXPECT_EQ(made, 0);
}

}  // namespace
