// This week's leaderboard points: kept across level ends until the backend
// counted them, and started again with the backend's week (Monday 00:00 UTC).
#include <gtest/gtest.h>

#include <memory>

#include "TestGame.h"
#include "core/DictionaryManager.h"
#include "online/LeaderboardController.h"
#include "online/WeeklyPoints.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/PreferenceStore.h"

namespace {

using Scripts::Service::WeeklyPoints;

constexpr int64_t kMonday = 1'798'416'000;  // Monday 2026-12-28 00:00:00 UTC
constexpr int64_t kDay = 86400;

class WeeklyPointsTest : public ::testing::Test {
protected:
    void SetUp() override { platform::PreferenceStore::SetCurrent(store); }
    void TearDown() override { platform::PreferenceStore::SetCurrent(nullptr); }
    std::shared_ptr<platform::MemoryPreferenceStore> store = std::make_shared<platform::MemoryPreferenceStore>();
};

TEST_F(WeeklyPointsTest, TheTallyBelongsToTheBackendsWeek) {
    struct Case {
        const char* what;
        int64_t addedAt, readAt;
        int32_t pending;
    } cases[] = {
        {"same moment", kMonday + 3600, kMonday + 3600, 5},
        {"Monday to Sunday 23:59:59", kMonday, kMonday + 7 * kDay - 1, 5},
        {"Sunday 23:59:59 to Monday 00:00", kMonday - 1, kMonday, 0},
        {"a week later", kMonday + 2 * kDay, kMonday + 9 * kDay, 0},
        {"read before the week (clock set back)", kMonday + kDay, kMonday - kDay, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        store->DeleteAll();
        WeeklyPoints::Add(2, c.addedAt);
        WeeklyPoints::Add(3, c.addedAt);
        EXPECT_EQ(WeeklyPoints::Pending(c.readAt), c.pending);
    }
}

// The game's week is the backend's: the same starts as the server's own
// rules test gives for the same moments.
TEST_F(WeeklyPointsTest, TheWeekStartsWhenTheBackendsWeeklyBoardsReset) {
    struct Case {
        const char* what;
        int64_t at, start;
    } cases[] = {
        {"Monday 00:00:00 itself", 1715558400, 1715558400},
        {"the second before it is the Sunday of the week before", 1715558399, 1714953600},
        {"a Wednesday", 1715169600, 1714953600},
        {"Thursday 1970-01-01 belongs to the week of Monday 1969-12-29", 0, -3 * kDay},
        {"Tuesday 2024-12-31 (ISO week 1 of 2025)", 1735603200, 1735516800},
        {"Sunday 2021-01-03 (ISO week 53 of 2020)", 1609675200, 1609113600},
        {"the last second of a week", kMonday + 7 * kDay - 1, kMonday},
    };
    for (const auto& c : cases) EXPECT_EQ(WeeklyPoints::WeekStart(c.at), c.start) << c.what;
}

TEST_F(WeeklyPointsTest, SentPointsLeaveTheTallyAndANewWeekStartsFromTheLevelsOwnPoints) {
    WeeklyPoints::Add(5, kMonday + kDay);
    WeeklyPoints::Sent(2, kMonday + kDay);
    EXPECT_EQ(WeeklyPoints::Pending(kMonday + kDay), 3);
    WeeklyPoints::Sent(9, kMonday + kDay);
    EXPECT_EQ(WeeklyPoints::Pending(kMonday + kDay), 0) << "never below zero";
    WeeklyPoints::Add(4, kMonday + kDay);
    WeeklyPoints::Add(1, kMonday + 8 * kDay);
    EXPECT_EQ(WeeklyPoints::Pending(kMonday + 8 * kDay), 1) << "last week's points stay last week's";
}

// Below the start level and without a name nothing is sent, but the points
// are kept; a lost level adds none (not the last win's points again).
TEST(WeeklyPointsGame, WinsAddTheirPointsAndALossAddsNone) {
    testing_support::TestGame game;
    game.UseWords("APPLE,PAPPY,CRANE,EERIE,STONE,BRAVE,MOUSE,PLANT");
    auto* leaderboard = Scripts::Controller::LeaderboardController::instance;
    ASSERT_NE(leaderboard, nullptr);
    leaderboard->clock = [] { return kMonday + kDay; };
    game.Start(u"APPLE");
    game.Guess(u"APPLE");
    game.Advance(4.0f);
    EXPECT_EQ(WeeklyPoints::Pending(kMonday + kDay), 2) << "a win with a new best streak";
    game.Start(u"APPLE");
    for (const char16_t* w : {u"PAPPY", u"CRANE", u"EERIE", u"STONE", u"BRAVE", u"MOUSE"}) {
        game.Guess(w);
        game.Advance(2.0f);
    }
    game.Advance(2.0f);
    EXPECT_EQ(game.State()["popups"], nlohmann::json::array({"Lose"}));
    EXPECT_EQ(WeeklyPoints::Pending(kMonday + kDay), 2) << "the loss added nothing";
}

}  // namespace
