#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "TestGame.h"
#include "economy/ShopManager.h"
#include "services/AttributionEventManager.h"
#include "online/ShareManager.h"
#include "platform/Culture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "core/StatisticManager.h"
#include "ui/pelmoui/GeneralPopUp.h"
#include "shell/statistics/DonutChart.h"
#include "shell/statistics/LineChart.h"

namespace {

using Scripts::Manager::StatisticManager;
using testing_support::TestGame;

TestGame::Options WithStore(std::shared_ptr<platform::PreferenceStore> store) {
    TestGame::Options options;
    options.store = std::move(store);
    return options;
}

using Stats = StatisticManager;

struct ScopedDeviceCulture {
    explicit ScopedDeviceCulture(const char* name) { platform::Culture::SetDevice(name); }
    ~ScopedDeviceCulture() { platform::Culture::SetDevice(""); }
};

StatisticManager& M() { return *StatisticManager::instance; }

void Open(TestGame& game) {
    M().OpenStatisticPage("Main");
    game.Advance(1.5f);
}

TEST(StatisticManagerTest, AFirstWinInThreeGuessesIsStoredWithStreaksAndScore) {
    TestGame game;
    M().SetStatistics(true, 3, false);
    EXPECT_EQ(game.store().GetString(Stats::kDistributionKey), "0,0,1,0,0,0");
    EXPECT_EQ(game.store().GetInt(Stats::kCurrentStreakKey), 1);
    EXPECT_EQ(game.store().GetInt(Stats::kBestStreakKey), 1);
    EXPECT_EQ(M().periodicScore, 2);
    EXPECT_EQ(M().Score(), 2);
    auto stats = game.State()["stats"];
    EXPECT_EQ(stats["winLevel"], 1);
    EXPECT_EQ(stats["distribution"], (std::vector<int>{0, 0, 1, 0, 0, 0}));
}

TEST(StatisticManagerTest, EachOutcomeMovesTheCountsStreaksAndPeriodicScore) {
    struct Step {
        bool win;
        int guesses;
        bool skip;
        int lost, current, best, periodic, wins;
    } steps[] = {
        {true, 2, false, 0, 1, 1, 2, 1},   // first win: +1 win, +1 new best
        {true, 4, false, 0, 2, 2, 2, 2},
        {false, 3, true, 1, 2, 2, 0, 2},   // skip: counted as lost, streak kept
        {true, 1, false, 1, 3, 3, 2, 3},
        {false, 6, false, 2, 0, 3, 0, 3},  // give-up: streak reset
        {true, 5, false, 2, 1, 3, 1, 4},   // win below the best streak
        {true, 7, false, 2, 1, 3, 0, 4},   // guess count out of range: nothing but the best check
        {true, 0, false, 2, 1, 3, 0, 4},
    };
    auto store = std::make_shared<platform::MemoryPreferenceStore>();
    {
    TestGame game(WithStore(store));
    for (const auto& s : steps) {
        M().SetStatistics(s.win, s.guesses, s.skip);
        EXPECT_EQ(M().lostLevel, s.lost) << s.guesses;
        EXPECT_EQ(M().currentStreak, s.current) << s.guesses;
        EXPECT_EQ(M().bestStreak, s.best) << s.guesses;
        EXPECT_EQ(M().periodicScore, s.periodic) << s.guesses;
        EXPECT_EQ(M().winLevel(), s.wins) << s.guesses;
    }
    EXPECT_EQ(M().Score(), 3 + 4);
    }
    // The lost count is read back from the key it was written under.
    TestGame relaunch(WithStore(store));
    EXPECT_EQ(M().lostLevel, 2);
    EXPECT_EQ(M().guessDistributions, (std::vector<int32_t>{1, 1, 0, 1, 1, 0}));
    EXPECT_EQ(M().bestStreak, 3);
}

TEST(StatisticManagerTest, AStoredDistributionThatDoesNotParseIsLoggedAndReadAsZeros) {
    struct Case {
        const char* stored;
        std::vector<int32_t> expected;
        bool logged;
    } cases[] = {
        {"2,1,0,0,0,1", {2, 1, 0, 0, 0, 1}, false},
        {"2,,1,0,0,0,1,", {2, 1, 0, 0, 0, 1}, false},  // empty pieces are dropped
        {"2,x,0,0,0,1", {0, 0, 0, 0, 0, 0}, true},
        {"1.5,0,0,0,0,0", {0, 0, 0, 0, 0, 0}, true},
        {"3,4", {3, 4, 0, 0, 0, 0}, false},  // a short list keeps a place for every guess count
    };
    for (const auto& c : cases) {
        auto store = std::make_shared<platform::MemoryPreferenceStore>();
        store->SetString(Stats::kDistributionKey, c.stored);
        TestGame game(WithStore(store));
        EXPECT_EQ(M().guessDistributions, c.expected) << c.stored;
        EXPECT_EQ(store->GetString(Stats::kDistributionKey), c.stored) << "nothing is written back";
        bool logged = false;
        for (auto& line : game.logs()) logged |= line.find("not in a correct format") != std::string::npos;
        EXPECT_EQ(logged, c.logged) << c.stored;
    }
}

TEST(StatisticManagerTest, ThePageShowsDashesAndTheNoDataTextWithoutGames) {
    TestGame game;
    Open(game);
    EXPECT_EQ(game.State()["page"], "Statistic");
    EXPECT_EQ(M().wordGuessedText->text, "0");
    EXPECT_EQ(M().winRateText->text, "-");
    EXPECT_EQ(M().winLevelCountText->text, "-");
    EXPECT_EQ(M().averageGuessText->text, "-");
    EXPECT_TRUE(M().noDataText->element().activeInHierarchy());
    // The text stands alone: no empty chart under it.
    EXPECT_FALSE(M().lineChart->element().activeSelf());
    EXPECT_FALSE(M().donutChart->element().activeSelf());
    EXPECT_EQ(M().shareCostText->text, "+25");
}

// Counts a damaged or edited store may hold are brought into range when they
// are read, each with a log line; the rest of the statistics stays.
TEST(StatisticManagerTest, DamagedCountsAreClampedAndLogged) {
    constexpr int32_t kMax = Stats::kMaxCount;
    struct Case {
        const char* distribution;
        int32_t lost;
        std::vector<int32_t> expected;
        int32_t lostExpected;
        const char* played;
    } cases[] = {
        {"-5,0,0,0,0,0", 0, {0, 0, 0, 0, 0, 0}, 0, "0"},
        {"2147483647,2147483647,2147483647,2147483647,2147483647,2147483647", 2, {kMax, kMax, kMax, kMax, kMax, kMax}, 2,
         "600000002"},
        {"99999999999,1,0,0,0,0", 0, {kMax, 1, 0, 0, 0, 0}, 0, "100000001"},
        {"1,2,3,4,5,6,7,8,9", 0, {1, 2, 3, 4, 5, 6}, 0, "21"},
        {"1,0,0,0,0,0", -3, {1, 0, 0, 0, 0, 0}, 0, "1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.distribution);
        auto store = std::make_shared<platform::MemoryPreferenceStore>();
        store->SetString(Stats::kDistributionKey, c.distribution);
        store->SetInt(Stats::kLostLevelKey, c.lost);
        store->SetInt(Stats::kBestStreakKey, 5);
        TestGame game(WithStore(store));
        Open(game);
        EXPECT_EQ(M().guessDistributions, c.expected);
        EXPECT_EQ(M().lostLevel, c.lostExpected);
        EXPECT_EQ(M().bestStreak, 5);
        EXPECT_EQ(M().wordGuessedText->text, c.played);
        EXPECT_GE(M().winLevel(), 0);
        EXPECT_GE(M().Score(), 0);
        bool logged = false;
        for (auto& line : game.logs()) logged |= line.rfind("statistics: ", 0) == 0 && line.find("range") != std::string::npos;
        logged |= game.Logged("statistics: the distribution has 9 entries; the ones past 6 are dropped");
        EXPECT_TRUE(logged);
    }
}

TEST(StatisticManagerTest, NumbersUseTheDeviceNumberFormat) {
    struct Case {
        const char* culture;
        const char* rate;
        const char* average;
    } cases[] = {{"en-US", "80%", "2.5"}, {"de-DE", "80\u00a0%", "2,5"}, {"tr-TR", "%80", "2,5"}};
    for (const auto& c : cases) {
        ScopedDeviceCulture culture(c.culture);
        auto store = std::make_shared<platform::MemoryPreferenceStore>();
        store->SetString(Stats::kDistributionKey, "2,1,0,0,0,1");
        store->SetInt(Stats::kLostLevelKey, 1);
        TestGame game(WithStore(store));
        Open(game);
        EXPECT_EQ(M().wordGuessedText->text, "5");
        EXPECT_EQ(M().winLevelCountText->text, "4");
        EXPECT_EQ(M().winRateText->text, c.rate) << c.culture;
        EXPECT_EQ(M().averageGuessText->text, c.average) << c.culture;
        EXPECT_FALSE(M().noDataText->element().activeInHierarchy());
    }
}

TEST(StatisticManagerTest, TheChartToggleSwitchesOnceInsideItsLockAndIsStored) {
    auto store = std::make_shared<platform::MemoryPreferenceStore>();
    store->SetString(Stats::kDistributionKey, "0,1,0,0,0,0");
    TestGame game(WithStore(store));
    Open(game);
    EXPECT_TRUE(M().lineChart->element().activeSelf());
    EXPECT_EQ(M().chartToggleButtonImage->text, M().donutChartSprite);
    game.Run("tap UI/Pages/Statistic/ChartPanel/ChartToggleButton\n");
    game.Advance(0.5f);
    game.Run("tap UI/Pages/Statistic/ChartPanel/ChartToggleButton\n");  // locked: ignored
    EXPECT_FALSE(M().lineChart->element().activeSelf());
    EXPECT_TRUE(M().donutChart->element().activeSelf());
    EXPECT_EQ(store->GetInt(Stats::kUseLineChartKey), 0);
    EXPECT_EQ(M().chartToggleButtonImage->text, M().lineChartSprite);
    game.Advance(1.3f);
    EXPECT_TRUE(M().chartToggleButton->interactable);
    game.Run("tap UI/Pages/Statistic/ChartPanel/ChartToggleButton\n");
    EXPECT_TRUE(M().lineChart->element().activeSelf());
    EXPECT_EQ(store->GetInt(Stats::kUseLineChartKey), 1);
}

TEST(StatisticManagerTest, TheToggleWithoutDataOnlyShowsTheNoDataText) {
    TestGame game;
    Open(game);
    M().OnClickChartToggleButton();
    EXPECT_TRUE(M().noDataText->element().activeSelf());
    EXPECT_FALSE(M().lineChart->element().activeSelf());
    EXPECT_FALSE(M().donutChart->element().activeSelf());
    EXPECT_TRUE(M()._useLineChart);
    EXPECT_TRUE(M().chartToggleButton->interactable);
}

TEST(StatisticManagerTest, ResetAsksFirstThenClearsEverythingButTheShareDay) {
    auto store = std::make_shared<platform::MemoryPreferenceStore>();
    store->SetString(Stats::kDistributionKey, "2,1,0,0,0,1");
    store->SetInt(Stats::kLostLevelKey, 3);
    store->SetInt(Stats::kBestStreakKey, 4);
    store->SetInt(Stats::kCurrentStreakKey, 2);
    store->SetInt(Stats::kUseLineChartKey, 0);
    store->SetInt(Stats::kShareGiftDayKey, 100);
    TestGame game(WithStore(store));
    Open(game);
    game.Run("tap UI/Pages/Statistic/ResetButton\n");
    game.Advance(0.6f);
    ASSERT_EQ(game.State()["popups"], nlohmann::json::array({Stats::kResetPopupId}));
    EXPECT_EQ(store->GetInt(Stats::kLostLevelKey), 3);  // nothing changes before the answer
    game.Run("tap UI/Popups/ResetStatistic/Panel/NoButton\n");
    game.Advance(0.6f);
    EXPECT_EQ(store->GetInt(Stats::kLostLevelKey), 3);

    game.Run("tap UI/Pages/Statistic/ResetButton\n");
    game.Advance(0.6f);
    game.Run("tap UI/Popups/ResetStatistic/Panel/YesButton\n");
    game.Advance(0.6f);
    EXPECT_EQ(game.State()["popups"], nlohmann::json::array());
    EXPECT_EQ(store->GetString(Stats::kDistributionKey), "0,0,0,0,0,0");
    for (const char* key : {Stats::kLostLevelKey, Stats::kBestStreakKey, Stats::kCurrentStreakKey})
        EXPECT_EQ(store->GetInt(key, -1), 0) << key;
    EXPECT_EQ(store->GetInt(Stats::kUseLineChartKey), 1);
    EXPECT_EQ(store->GetInt(Stats::kShareGiftDayKey), 100);
    EXPECT_EQ(M().wordGuessedText->text, "0");
    EXPECT_EQ(M().winRateText->text, "-");
    EXPECT_TRUE(M().noDataText->element().activeSelf());
}

TEST(StatisticManagerTest, OnlyTheFirstSharedShareOfADayEarnsCoins) {
    TestGame game;
    game.Advance(0.2f);
    int today = 200;
    M().dayOfYear = [&today] { return today; };
    std::string nextResult = "shared";
    Scripts::Manager::ShareManager::instance->sheet = [&nextResult](const auto& request, auto answer) {
        EXPECT_NE(request.text.find("#Wordveil"), std::string::npos);
        answer(nextResult, "Desktop");
    };
    Open(game);
    auto credit = [] { return Scripts::Manager::ShopManager::instance->Credit; };
    struct Step {
        const char* result;
        int day;
        int gain;
    } steps[] = {{"cancelled", 200, 0}, {"shared", 200, 25}, {"shared", 200, 0}, {"shared", 201, 25}};
    for (const auto& s : steps) {
        nextResult = s.result;
        today = s.day;
        const int before = credit();
        game.Run("tap UI/Pages/Statistic/ShareButton\n");
        EXPECT_FALSE(M().shareButton->interactable);
        game.Advance(0.1f);
        EXPECT_TRUE(M().shareButton->interactable);
        EXPECT_EQ(credit() - before, s.gain) << s.result << " on day " << s.day;
    }
    auto names = game.services().analytics->Names();
    EXPECT_EQ(std::count(names.begin(), names.end(), "c_statistics_share_click"), 4);
    EXPECT_EQ(std::count(names.begin(), names.end(), "ce_statistic_share"), 4);
    EXPECT_EQ(std::count(names.begin(), names.end(), "c_statisticsview_mainpage"), 1);
}

TEST(StatisticManagerTest, AWinMilestoneHandsOverItsAttributionToken) {
    auto store = std::make_shared<platform::MemoryPreferenceStore>();
    store->SetString(Stats::kDistributionKey, "10,10,10,10,4,0");
    TestGame game(WithStore(store));
    game.Advance(0.2f);
    M().SetStatistics(true, 3, false);  // 45 wins
    game.Advance(0.1f);
    EXPECT_EQ(game.services().attribution->tokens,
              std::vector<std::string>{Scripts::Service::AttributionEventManager::instance->win45Level});
}

}  // namespace
