// The leaderboards played through the whole game against the real backend
// server: naming, submissions from several devices, both views, a taken
// name, a refused name, the boards of another language, and a server that
// goes away and comes back.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "BackendServerProcess.h"
#include "FakeDevice.h"
#include "RecordingHttpClient.h"
#include "TestGame.h"
#include "core/DictionaryManager.h"
#include "core/LevelEndManager.h"
#include "online/BackendController.h"
#include "online/DesktopOnlineServices.h"
#include "online/LeaderboardController.h"
#include "online/OnlineServices.h"
#include "online/UserNamePanel.h"
#include "platform/Device.h"
#include "platform/Element.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/Settings.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextInput.h"

namespace {

using nlohmann::json;
using Scripts::Controller::LeaderboardController;
using Scripts::Controller::UserNamePanel;
using Scripts::Service::BackendController;
using testing_support::TestGame;

struct Player {
    std::shared_ptr<platform::MemoryPreferenceStore> store = std::make_shared<platform::MemoryPreferenceStore>();
    std::shared_ptr<platform::FakeDevice> device = std::make_shared<platform::FakeDevice>();
};

class LeaderboardGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!server.Start()) GTEST_SKIP() << "real backend not available: " << server.error;
        platform::Settings::SetCurrent(std::make_shared<platform::Settings>(server.GameSettings()));
        http = std::make_shared<testing_support::RecordingHttpClient>();
        Scripts::Service::OnlineServices::SetCurrent(std::make_shared<Scripts::Service::DesktopOnlineServices>(http));
    }
    void TearDown() override {
        game.reset();
        if (!IsSkipped()) {
            Scripts::Service::OnlineServices::SetCurrent(nullptr);
            platform::Device::SetCurrent(nullptr);
            platform::Settings::SetCurrent(nullptr);
        }
        server.Stop();
    }

    // A player's device; stored statistics may be given as the store's keys.
    Player MakePlayer(const std::string& deviceId) {
        Player p;
        p.device->deviceIdentifier = deviceId;
        p.store->SetString("language", "en");
        return p;
    }

    // The game on this player's device, once it is signed in.
    TestGame& Launch(Player& p, int level = 10, bool signIn = true) {
        game.reset();
        platform::Device::SetCurrent(p.device);
        TestGame::Options options;
        options.store = p.store;
        options.fakeOnline = false;
        game = std::make_unique<TestGame>(options);
        game->UseWords("CRANE,APPLE,TRAIN");
        auto* dict = Scripts::Manager::DictionaryManager::instance;
        while (dict->ActiveWordCount() < level) dict->IncreaseLevel();
        if (signIn) RunUntil([] {
            auto* b = BackendController::instance;
            return b && b->IsConnected && !b->Account.user.location.empty();
        });
        return *game;
    }

    template <class Done>
    void RunUntil(Done done, const char* what = "the server's answer") {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            game->scene().Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(done()) << "waited 10 s for " << what;
    }
    void RunFor(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            game->scene().Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    json State() { return game->State(); }
    json Board() { return State()["leaderboard"]; }
    bool PopupOpen(const std::string& id) {
        auto popups = State()["popups"];
        return std::find(popups.begin(), popups.end(), id) != popups.end();
    }
    void Tap(const std::string& path) {
        const std::string out = game->Run("tap " + path + "\n");
        ASSERT_EQ(out, "") << path;
    }
    UserNamePanel& NamePanel() { return *game->scene().FindFirst<UserNamePanel>(); }
    // The popup's notice, when shown.
    std::string Notice() {
        RunFor(0.6f);
        auto* notice = game->scene().root().Find("UI/Popups/UserName/Panel/TakenNotification");
        if (!notice || notice->localScale.x < 1) return "";
        return notice->GetComponent<platform::Text>()->text;
    }

    // The leaderboard button on the main page, once the page has settled.
    void OpenFromMainPage() {
        RunFor(0.5f);
        Tap("UI/Pages/Main/LeaderboardButton");
    }
    // Types a name into the popup and saves it; returns when the server answered.
    void SaveName(const std::string& name) {
        RunUntil([&] { return PopupOpen("UserName"); }, "the name popup");
        RunFor(0.4f);
        Tap("UI/Popups/UserName/Panel/NameInput");
        ASSERT_NE(platform::TextInput::Focused(), nullptr);
        platform::TextInput::Focused()->SetText("");
        if (!name.empty()) game->Run("input " + name + "\n");
        Tap("UI/Popups/UserName/Panel/SaveButton");
        RunUntil([&] { return !NamePanel().busy(); });
    }
    // Wins a level in one guess and waits for its level end (with the submission).
    void WinLevel() {
        game->Start(u"CRANE");
        game->Guess(u"CRANE");
        RunUntil([] { return !Scripts::Manager::LevelEndManager::instance->isRunning(); }, "the level end");
        game->Run("tap UI/Pages/Win/Header/BackButton\n");
        RunUntil([&] { return State()["page"] == "Main"; }, "the main page");
    }
    void WaitForBoard(const std::string& view) {
        RunUntil([&] { return State()["page"] == "LeaderBoard" && Board()["view"] == view && !Board()["own"].is_null(); },
                 "the board and the own row");
    }
    int Requests(const std::string& prefix) {
        return static_cast<int>(std::count_if(http->requests.begin(), http->requests.end(),
                                              [&](const std::string& r) { return r.rfind(prefix, 0) == 0; }));
    }

    // Another player's device speaking the API directly.
    void SubmitDirect(const std::string& deviceId, const std::string& displayName, int lifetime, int periodic,
                      const std::string& region) {
        httplib::Client client("127.0.0.1", server.port);
        client.set_basic_auth(testing_support::BackendServerProcess::kServerKey, "");
        auto signIn = client.Post("/v1/auth/device?create=true", json{{"id", deviceId}}.dump(), "application/json");
        ASSERT_TRUE(signIn && signIn->status == 200);
        httplib::Client session("127.0.0.1", server.port);
        session.set_bearer_token_auth(json::parse(signIn->body)["token"].get<std::string>());
        const json payload{{"lifetimeScore", lifetime}, {"periodicScore", periodic}, {"displayName", displayName},
                           {"avatarIndex", 0}, {"regionSuffix", region}};
        auto rpc = session.Post("/v1/rpc/submit_score_rpc", payload.dump(), "application/json");
        ASSERT_TRUE(rpc);
        ASSERT_EQ(rpc->status, 200) << rpc->body;
    }

    testing_support::BackendServerProcess server;
    std::shared_ptr<testing_support::RecordingHttpClient> http;
    std::unique_ptr<TestGame> game;
};

json Row(int rank, const std::string& name, int score, bool medal) {
    return {{"rank", rank}, {"name", name}, {"score", score}, {"medal", medal}};
}

TEST_F(LeaderboardGameTest, LockedBelowTheStartLevelWithTheBubbleAndNoServerCall) {
    Player p = MakePlayer("board-device-locked");
    Launch(p, 9);
    EXPECT_TRUE(Board()["locked"]);
    const int before = static_cast<int>(http->requests.size());
    OpenFromMainPage();
    auto* bubble = game->scene().root().Find("UI/Pages/Main/LevelBubble");
    ASSERT_NE(bubble, nullptr);
    RunFor(0.4f);
    EXPECT_FLOAT_EQ(bubble->localScale.x, 1) << "the bubble grows";
    EXPECT_TRUE(State()["popups"].empty());
    RunFor(1.6f);
    EXPECT_FLOAT_EQ(bubble->localScale.x, 0) << "and goes again";
    EXPECT_EQ(static_cast<int>(http->requests.size()), before);
    EXPECT_TRUE(game->scene().root().Find("UI/Pages/Main/LeaderboardButton/Lock")->activeSelf());

    // Reaching the start level unlocks it.
    Scripts::Manager::DictionaryManager::instance->IncreaseLevel();
    RunFor(0.1f);
    EXPECT_FALSE(Board()["locked"]);
    EXPECT_FALSE(game->scene().root().Find("UI/Pages/Main/LeaderboardButton/Lock")->activeSelf());
}

TEST_F(LeaderboardGameTest, NamesScoresViewsTakenNamesAndTheOtherLanguagesBoards) {
    // Ayşe arrives with 10 wins in one guess and a best streak of 10 (score 20).
    const std::string ayse = "Ayşe_İıŞÑÄßé";
    Player a = MakePlayer("board-device-ayse");
    a.store->SetString("Pref_Key_Guess_Distribution", "10,0,0,0,0,0");
    a.store->SetInt("Pref_Key_Best_Streak", 10);
    Launch(a);
    EXPECT_FALSE(Board()["locked"]);

    // First opening: the name popup. An empty name only shakes, without a call.
    OpenFromMainPage();
    int shakes = 0;
    auto shake = NamePanel().shakeInput;
    NamePanel().shakeInput = [&] { ++shakes; shake(); };
    const int before = static_cast<int>(http->requests.size());
    SaveName("");
    EXPECT_EQ(shakes, 1);
    EXPECT_EQ(static_cast<int>(http->requests.size()), before) << "no server call for an empty name";
    EXPECT_TRUE(PopupOpen("UserName"));

    EXPECT_EQ(Notice(), "Type a name first.");

    // The field takes only what a user name may hold: a space or markup is
    // dropped as it is typed, with a shake and the rule.
    SaveName("");
    game->Run("input Zoë Çağrı\n");
    EXPECT_EQ(platform::TextInput::Focused()->text(), "ZoëÇağrı");
    EXPECT_EQ(shakes, 3);
    EXPECT_EQ(Notice(), "Use only letters, digits and _ . -");
    platform::TextInput::Focused()->SetText("");
    game->Run("input <b>Ayse</b>\n");
    EXPECT_EQ(platform::TextInput::Focused()->text(), "bAyseb");

    // A name the server refuses (Latin with a Cyrillic а, a look-alike) says so and keeps the popup.
    SaveName("Ays\xd0\xb0" "e");
    EXPECT_EQ(shakes, 5);
    EXPECT_EQ(Notice(), "This name can't be used. Try another one.");
    EXPECT_TRUE(PopupOpen("UserName"));
    EXPECT_FALSE(a.store->HasKey(LeaderboardController::kDisplayNameKey));

    // The name with every language's letters: submitted, and the all-time board opens.
    SaveName(ayse);
    WaitForBoard("lifetime");
    EXPECT_TRUE(a.store->HasKey(LeaderboardController::kDisplayNameKey));
    RunFor(0.5f);
    EXPECT_FALSE(PopupOpen("UserName"));
    EXPECT_EQ(Board()["rows"], json::array({Row(1, ayse, 20, true)}));
    EXPECT_EQ(Board()["own"], (json{{"rank", 1}, {"name", ayse}, {"score", 20}}));

    // A won level submits again: 11 wins, best streak 10, and a point this week.
    Tap("UI/Pages/LeaderBoard/Header/BackButton");
    WinLevel();
    EXPECT_TRUE(game->Logged("send Data :{\"lifetimeScore\":21,\"periodicScore\":1,\"displayName\":\"" + ayse +
                             "\",\"avatarIndex\":0,\"regionSuffix\":\"en\"}"));

    // Bob on another device: Ayşe's name in other letter cases is taken.
    Player b = MakePlayer("board-device-bob");
    Launch(b);
    OpenFromMainPage();
    SaveName("AYŞE_İıŞÑÄSSÉ");
    EXPECT_TRUE(PopupOpen("UserName"));
    RunFor(0.6f);
    EXPECT_FLOAT_EQ(game->scene().root().Find("UI/Popups/UserName/Panel/TakenNotification")->localScale.x, 1);
    EXPECT_FALSE(b.store->HasKey(LeaderboardController::kDisplayNameKey));
    SaveName("Bob-7");
    WaitForBoard("lifetime");
    Tap("UI/Pages/LeaderBoard/Header/BackButton");
    WinLevel();
    WinLevel();  // Bob: 2 wins, best streak 2 (score 4); 2 + 2 points this week

    // Two more players: one ties with Bob (later, so below him), one with markup in its name.
    SubmitDirect("board-device-carol", "<i>Carol</i>", 4, 1, "en");
    SubmitDirect("board-device-dave", "Dave", 1, 2, "en");
    SubmitDirect("board-device-emre", "Emre", 7, 2, "tr");

    OpenFromMainPage();
    WaitForBoard("lifetime");
    EXPECT_EQ(Board()["rows"], json::array({Row(1, ayse, 21, true), Row(2, "Bob-7", 4, true),
                                            Row(3, "<i>Carol</i>", 4, true), Row(4, "Dave", 1, false)}));
    EXPECT_EQ(Board()["own"], (json{{"rank", 2}, {"name", "Bob-7"}, {"score", 4}}));
    auto* carol = game->scene().root().Find("UI/Pages/LeaderBoard/List/Content/Row_3/Name");
    ASSERT_NE(carol, nullptr);
    EXPECT_EQ(carol->GetComponent<platform::Text>()->text, "<i>Carol</i>");
    EXPECT_FALSE(carol->GetComponent<platform::Text>()->richText) << "names are shown as text";
    EXPECT_FALSE(game->scene().root().Find("UI/Pages/LeaderBoard/PeriodEnd")->activeSelf());

    // This week: Bob's 4 points lead; ties go to the earlier submission.
    Tap("UI/Pages/LeaderBoard/ViewSwitch/Periodic");
    WaitForBoard("periodic");
    EXPECT_EQ(Board()["rows"], json::array({Row(1, "Bob-7", 4, true), Row(2, "Dave", 2, true),
                                            Row(3, ayse, 1, true), Row(4, "<i>Carol</i>", 1, false)}));
    EXPECT_EQ(Board()["own"], (json{{"rank", 1}, {"name", "Bob-7"}, {"score", 4}}));
    auto* periodEnd = game->scene().root().Find("UI/Pages/LeaderBoard/PeriodEnd");
    EXPECT_TRUE(periodEnd->activeSelf());
    EXPECT_EQ(periodEnd->GetComponent<platform::Text>()->text.rfind("Ends in ", 0), 0u)
        << periodEnd->GetComponent<platform::Text>()->text;
    Tap("UI/Pages/LeaderBoard/ViewSwitch/AllTime");
    WaitForBoard("lifetime");
    EXPECT_EQ(Board()["rows"].size(), 4u);

    // In Turkish the Turkish boards show: only Emre so far, and Bob has no row there.
    Tap("UI/Pages/LeaderBoard/Header/BackButton");
    RunUntil([&] { return State()["page"] == "Main"; }, "the main page");
    game->Run("lang tr\n");
    OpenFromMainPage();
    RunUntil([&] { return State()["page"] == "LeaderBoard" && Board()["rows"].size() == 1; }, "the Turkish board");
    RunFor(0.3f);
    EXPECT_EQ(Board()["rows"], json::array({Row(1, "Emre", 7, true)}));
    EXPECT_TRUE(Board()["own"].is_null());
    Tap("UI/Pages/LeaderBoard/ViewSwitch/Periodic");
    RunUntil([&] { return Board()["view"] == "periodic"; });
    RunFor(0.3f);
    EXPECT_EQ(Board()["rows"], json::array({Row(1, "Emre", 2, true)}));
    EXPECT_EQ(periodEnd->GetComponent<platform::Text>()->text.rfind("Bitmesine ", 0), 0u)
        << periodEnd->GetComponent<platform::Text>()->text;
}

// A new player's wins before the start level and before the name count this
// week: naming sends the week's points (in the backend's steps of 2), and the
// weekly board shows them with the player's own row, as the all-time one does.
TEST_F(LeaderboardGameTest, TheWeeksPointsFromBeforeTheNameShowOnTheWeeklyBoardWithTheOwnRow) {
    Player p = MakePlayer("board-device-weekly");
    Launch(p, 8);
    WinLevel();
    WinLevel();  // counter 10, best streak 2: 2 + 2 points, nothing sent without a name
    EXPECT_EQ(Requests("POST /v1/rpc/submit_score_rpc"), 0);
    Launch(p);  // a new launch keeps them
    WinLevel();  // 2 more points; still no name
    OpenFromMainPage();
    SaveName("Weekly-Wes");
    WaitForBoard("lifetime");
    EXPECT_EQ(Board()["own"], (json{{"rank", 1}, {"name", "Weekly-Wes"}, {"score", 6}}));
    EXPECT_EQ(Requests("POST /v1/rpc/submit_score_rpc"), 3) << "6 points in steps of 2";
    Tap("UI/Pages/LeaderBoard/ViewSwitch/Periodic");
    WaitForBoard("periodic");
    EXPECT_EQ(Board()["rows"], json::array({Row(1, "Weekly-Wes", 6, true)}));
    EXPECT_EQ(Board()["own"], (json{{"rank", 1}, {"name", "Weekly-Wes"}, {"score", 6}}));

    // The next win adds its own points only.
    Tap("UI/Pages/LeaderBoard/Header/BackButton");
    WinLevel();
    EXPECT_EQ(Requests("POST /v1/rpc/submit_score_rpc"), 4);
    OpenFromMainPage();
    WaitForBoard("lifetime");
    Tap("UI/Pages/LeaderBoard/ViewSwitch/Periodic");
    WaitForBoard("periodic");
    EXPECT_EQ(Board()["own"], (json{{"rank", 1}, {"name", "Weekly-Wes"}, {"score", 8}}));
}

TEST_F(LeaderboardGameTest, WithTheServerDownTheGamePlaysOnAndTheNextLevelEndSubmitsOnceItIsBack) {
    Player p = MakePlayer("board-device-offline");
    Launch(p);
    OpenFromMainPage();
    SaveName("Wanderer");
    WaitForBoard("lifetime");
    Tap("UI/Pages/LeaderBoard/Header/BackButton");

    ASSERT_TRUE(server.Stop());
    const int rpcBefore = Requests("POST /v1/rpc/submit_score_rpc");
    WinLevel();
    EXPECT_EQ(Requests("POST /v1/rpc/submit_score_rpc"), rpcBefore + 1) << "one attempt";
    RunFor(3);
    EXPECT_EQ(Requests("POST /v1/rpc/submit_score_rpc"), rpcBefore + 1) << "no retries in a loop";
    EXPECT_EQ(game->store().GetString("GuessesWord"), "[]") << "the level end finished";

    ASSERT_TRUE(server.Start());
    WinLevel();
    EXPECT_EQ(Requests("POST /v1/rpc/submit_score_rpc"), rpcBefore + 3)
        << "this level's points and the week's 2 kept while down, in two steps";
    OpenFromMainPage();
    WaitForBoard("lifetime");
    EXPECT_EQ(Board()["own"], (json{{"rank", 1}, {"name", "Wanderer"}, {"score", 4}}))
        << "two wins: best streak 2 + 2 wins, the one while down included";
    Tap("UI/Pages/LeaderBoard/ViewSwitch/Periodic");
    WaitForBoard("periodic");
    EXPECT_EQ(Board()["own"], (json{{"rank", 1}, {"name", "Wanderer"}, {"score", 4}})) << "this week too";
}

TEST_F(LeaderboardGameTest, WithoutAConnectionTheUnlockedButtonSaysSoInItsBubble) {
    ASSERT_TRUE(server.Stop());
    Player p = MakePlayer("board-device-no-net");
    Launch(p, 10, false);
    RunFor(0.5f);
    ASSERT_FALSE(BackendController::instance->IsConnected);
    EXPECT_FALSE(Board()["locked"]);
    OpenFromMainPage();
    RunFor(0.4f);
    auto* bubble = game->scene().root().Find("UI/Pages/Main/LevelBubble");
    EXPECT_FLOAT_EQ(bubble->localScale.x, 1);
    EXPECT_EQ(bubble->Find("Text")->GetComponent<platform::Text>()->text, "No internet connection");
    EXPECT_EQ(State()["page"], "Main");
    EXPECT_TRUE(State()["popups"].empty());
}

}  // namespace
