// Week boundaries, board names and page cursors.
#include "server/src/Crypto.h"
#include "server/src/LeaderboardService.h"

#include <gtest/gtest.h>

namespace server {
namespace {

TEST(LeaderboardRules, WeeksStartOnMondayMidnightUtc) {
    const std::vector<std::tuple<std::string, int64_t, int64_t>> cases = {
        {"Monday 00:00:00 itself", 1715558400, 1715558400},
        {"the second before it is the Sunday of the week before", 1715558399, 1714953600},
        {"a Wednesday", 1715169600, 1714953600},
        {"Thursday 1970-01-01 belongs to the week of Monday 1969-12-29", 0, -3 * 86400},
        {"Tuesday 2024-12-31 (ISO week 1 of 2025)", 1735603200, 1735516800},
        {"Sunday 2021-01-03 (ISO week 53 of 2020)", 1609675200, 1609113600},
    };
    for (const auto& [what, t, start] : cases) EXPECT_EQ(LeaderboardService::WeekStart(t), start) << what;
}

TEST(LeaderboardRules, KnownBoardsAreTheRegionalOnesOfTheSevenLanguages) {
    using K = LeaderboardService::BoardKind;
    for (std::string lang : {"en", "tr", "es", "de", "fr", "it", "pt"}) {
        EXPECT_EQ(LeaderboardService::KindOf("regional_lifetime_leaderboard_" + lang), K::Lifetime);
        EXPECT_EQ(LeaderboardService::KindOf("regional_periodic_leaderboard_" + lang), K::Periodic);
    }
    for (std::string other : {"regional_lifetime_leaderboard_", "regional_lifetime_leaderboard_EN",
                              "regional_periodic_leaderboard_nl", "x", ""})
        EXPECT_EQ(LeaderboardService::KindOf(other), K::Unknown) << other;
}

TEST(LeaderboardRules, CursorsRoundTripAndForgedOnesAreRefused) {
    BoardPosition p{1234, -1715169600000000, "0a1b2c3d-4e5f-4a6b-8c7d-9e0f1a2b3c4d"};
    auto back = LeaderboardService::DecodeCursor(LeaderboardService::EncodeCursor(p));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->score, p.score);
    EXPECT_EQ(back->updateOrder, p.updateOrder);
    EXPECT_EQ(back->ownerId, p.ownerId);
    for (std::string raw : {"1:2", "a:2:0a1b2c3d-4e5f-4a6b-8c7d-9e0f1a2b3c4d", "1:2:x' OR '1'='1", "1:2:3:4", "--1:2:x"})
        EXPECT_FALSE(LeaderboardService::DecodeCursor(Crypto::Base64UrlEncode(raw))) << raw;
    EXPECT_FALSE(LeaderboardService::DecodeCursor("not base64!"));
}

}  // namespace
}  // namespace server
