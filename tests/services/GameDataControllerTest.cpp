#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "TestGame.h"
#include "services/GameDataController.h"
#include "services/AnalyticsService.h"
#include "services/AttributionEventManager.h"
#include "pelmolibs/PreferenceStoreExtensions.h"

namespace {

using Pelmo::PelmoLibs::PreferenceStoreExtensions;
using Pelmo::PelmoLibs::SafeInt;
using Scripts::Controller::GameDataController;
using testing_support::TestGame;

TestGame::Options WithStore(std::shared_ptr<platform::PreferenceStore> store) {
    TestGame::Options options;
    options.store = std::move(store);
    return options;
}


constexpr const char* kKey = GameDataController::kPlayedGameCountKey;

void StoreCounter(platform::PreferenceStore& store, int32_t n) {
    PreferenceStoreExtensions::SetToPreferenceStore(store, SafeInt(n), kKey);
}

int32_t StoredCounter(platform::PreferenceStore& store) {
    return PreferenceStoreExtensions::GetFromPreferenceStore(store, kKey, SafeInt(0)).Value();
}

std::vector<std::string> PlayGameEvents(TestGame& game) {
    std::vector<std::string> out;
    for (auto& name : game.services().analytics->Names())
        if (name.rfind("ce_z_play_games_", 0) == 0) out.push_back(name);
    return out;
}

TEST(GameDataControllerTest, TheCounterStartsFromTheStoreTheOldKeyOrZero) {
    struct Case {
        const char* what;
        std::function<void(platform::PreferenceStore&)> prepare;
        int32_t expected;
    } cases[] = {
        {"fresh install", [](auto&) {}, 0},
        {"old plain counter", [](auto& s) { s.SetInt("PlayedWord", 12); }, 12},
        {"new counter wins over the old one", [](auto& s) { s.SetInt("PlayedWord", 12); StoreCounter(s, 30); }, 30},
    };
    for (auto& c : cases) {
        auto store = std::make_shared<platform::MemoryPreferenceStore>();
        c.prepare(*store);
        TestGame game(WithStore(store));
        EXPECT_EQ(GameDataController::instance->playedGameCount.Value(), c.expected) << c.what;
        EXPECT_EQ(StoredCounter(*store), c.expected) << c.what;
        EXPECT_EQ(game.State()["playedGameCount"], c.expected) << c.what;
    }
    // The old key is read once and left in place.
    auto store = std::make_shared<platform::MemoryPreferenceStore>();
    store->SetInt("PlayedWord", 12);
    { TestGame first(WithStore(store)); GameDataController::instance->IncreasePlayedWord(); }
    TestGame second(WithStore(store));
    EXPECT_EQ(GameDataController::instance->playedGameCount.Value(), 13);
    EXPECT_EQ(store->GetInt("PlayedWord"), 12);
}

TEST(GameDataControllerTest, ATamperedStoredCounterReadsAsZero) {
    const std::string encodedKey = PreferenceStoreExtensions::EncodedKey(kKey);
    // An edited wrapper (valid encoding, broken check) and text that does not decode at all.
    auto edited = std::make_shared<platform::MemoryPreferenceStore>();
    SafeInt forged;
    nlohmann::json j = SafeInt(40);
    j["masked"] = j["masked"].get<uint64_t>() ^ 1u;
    forged = j.get<SafeInt>();
    PreferenceStoreExtensions::SetToPreferenceStore(*edited, forged, kKey);
    auto garbage = std::make_shared<platform::MemoryPreferenceStore>();
    garbage->SetString(encodedKey, "not an encoded value");
    for (auto& store : {edited, garbage}) {
        TestGame game(WithStore(store));
        EXPECT_EQ(GameDataController::instance->playedGameCount.Value(), 0);
        GameDataController::instance->IncreasePlayedWord();
        EXPECT_EQ(StoredCounter(*store), 1);
    }
}

TEST(GameDataControllerTest, PlayedGameMilestonesSendTheirAnalyticsEvent) {
    struct Case {
        int32_t n;
        bool sent;
    } cases[] = {{1, true},   {2, false},  {5, true},    {50, true},  {55, false},  {60, true},
                 {100, true}, {110, false}, {125, true}, {250, true}, {260, false}, {300, true},
                 {500, true}, {550, false}, {1000, true}, {1500, true}};
    for (const auto& c : cases) {
        auto store = std::make_shared<platform::MemoryPreferenceStore>();
        StoreCounter(*store, c.n - 1);
        TestGame game(WithStore(store));
        game.Advance(0.2f);
        ASSERT_TRUE(Scripts::Service::AnalyticsService::instance->isServiceInitialized);
        GameDataController::instance->IncreasePlayedWord();
        EXPECT_EQ(StoredCounter(*store), c.n);
        const auto events = PlayGameEvents(game);
        const std::vector<std::string> expected =
            c.sent ? std::vector<std::string>{"ce_z_play_games_" + std::to_string(c.n)} : std::vector<std::string>{};
        EXPECT_EQ(events, expected) << c.n;
    }
}

TEST(GameDataControllerTest, AttributionMilestonesHandOverTheirToken) {
    TestGame game;
    game.Advance(0.2f);
    auto& m = *Scripts::Service::AttributionEventManager::instance;
    struct Case {
        bool won;
        int32_t count;
        std::string token;  // empty: nothing handed over
    } cases[] = {{false, 20, m.REACH_LEVEL_20}, {false, 21, ""},           {false, 500, m.REACH_LEVEL_500},
                 {false, 1000, ""},             {true, 45, m.win45Level},   {true, 20, ""},
                 {true, 1000, m.win1000Level},  {true, 250, m.win250Level}, {false, 250, m.REACH_LEVEL_250}};
    for (const auto& c : cases) {
        auto& tokens = game.services().attribution->tokens;
        const size_t before = tokens.size();
        if (c.won) GameDataController::SendAttributionWinGameEvent(c.count);
        else GameDataController::SendAttributionEvent(c.count);
        game.Advance(0.1f);
        if (c.token.empty()) {
            EXPECT_EQ(tokens.size(), before) << c.count;
        } else {
            ASSERT_EQ(tokens.size(), before + 1) << c.count;
            EXPECT_EQ(tokens.back(), c.token);
        }
    }
}

}  // namespace
