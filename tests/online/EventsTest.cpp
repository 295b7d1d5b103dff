#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "services/Events.h"

namespace {

using Scripts::Service::Events;
using Gift = Events::Gift;

TEST(EventsTest, TheCatalogueNamesAreExact) {
    const struct {
        std::string made;
        const char* name;
    } cases[] = {
        {Events::LevelReached("en", 12), "c_en_reach_level12"},
        {Events::LevelReached("tr", 1), "c_tr_reach_level1"},
        {Events::LevelWon("de", 7), "c_de_winfinish_level7"},
        {Events::LevelFailed("fr", 30), "c_fr_failfinish_level30"},
        {Events::LevelRetriedByRewarded("es", 4), "c_es_againrewarded_level4"},
        {Events::LevelExited("it", 100), "c_it_exit_level100"},
        {Events::BulbUsed("pt", 3), "c_pt_booster_showletter_level3"},
        {Events::EraserUsed("en", 3), "c_en_booster_eraseletter_level3"},
        {Events::BrushUsed("en", 3), "c_en_booster_lineerase_level3"},
        {Events::RewardedPaid("en", 9), "c_en_rewarded_level9"},
        {Events::DoubleRewardedPaid("en", 9), "c_en_doublerewarded_level9"},
        {Events::SpinWheelOpened("en", 9), "c_en_doublerewarded_level9"},
        {*Events::StatisticsViewed("Main"), "c_statisticsview_mainpage"},
        {*Events::StatisticsViewed("GamePlay"), "c_statisticsview_onlevel"},
        {Events::kStatisticsShareClick, "c_statistics_share_click"},
        {Events::kStatisticShare, "ce_statistic_share"},
        {Events::SettingsShared("com.whatsapp"), "ce_settings_share_com.whatsapp"},
        {Events::kChallengeAFriendClicked, "c_challengeafriend_clicked"},
        {Events::kPassToAFriendMainClicked, "c_passtoafriendmain_clicked"},
        {Events::kPassToAFriendPassClicked, "c_passtoafriendpass_clicked"},
        {Events::ChallengeLinkShared("Others"), "c_challengeafriend_shareother"},
        {Events::ChallengeLinkShared("com.twitter.android"), "c_challengeafriend_twitter"},
        {Events::ChallengeLinkShared("com.whatsapp"), "c_challengeafriend_whatsupp"},
        {Events::ChallengeShareCompleted("Others"), "ce_challenge_a_friend_share_Others"},
        {Events::ChallengeShareCompleted("com.twitter.android"), "ce_challenge_a_friend_share_com.twitter.android"},
        {Events::kRewardedAfterShopClosed, "ce_rewarded_aftershopclosed"},
        {*Events::RatingStars(5), "c_rateusfivestar"},
        {*Events::RatingStars(4), "c_rateusfourstar"},
        {Events::RatingSubmission(1), "c_rateusonestar"},
        {Events::RatingSubmission(2), "c_rateustwostar"},
        {Events::RatingSubmission(3), "c_rateusthreestar"},
        {Events::RatingSubmission(4), "c_rateusclose"},
        {Events::RatingSubmission(9), "c_rateusclose"},
        {Events::kCloseRateWithoutRate, "ce_close_rate_without_rate"},
        {Events::kAllowConsent, "ce_allow_consent"},
        {Events::kAdImpression, "ad_impression"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.made, c.name);
    EXPECT_FALSE(Events::StatisticsViewed("Settings"));
    EXPECT_FALSE(Events::RatingStars(3));
}

TEST(EventsTest, PlayedGamesNamesOnlyTheMilestones) {
    const struct {
        int32_t count;
        const char* name;  // nullptr: no event
    } cases[] = {
        {0, nullptr},   {1, "ce_z_play_games_1"},     {2, nullptr},   {5, "ce_z_play_games_5"},
        {45, "ce_z_play_games_45"},                   {55, nullptr},  {60, "ce_z_play_games_60"},
        {100, "ce_z_play_games_100"},                 {110, nullptr}, {125, "ce_z_play_games_125"},
        {275, nullptr}, {300, "ce_z_play_games_300"}, {550, nullptr}, {750, nullptr},
        {1000, "ce_z_play_games_1000"},               {1500, "ce_z_play_games_1500"}, {-5, nullptr},
    };
    for (const auto& c : cases) {
        const auto name = Events::PlayedGames(c.count);
        if (c.name) EXPECT_EQ(name.value_or("none"), c.name) << c.count;
        else EXPECT_FALSE(name) << c.count << " gave " << name.value_or("");
    }
}

TEST(EventsTest, SpinWheelGiftsByMultipleAndCoinAmount) {
    const struct {
        Gift gift;
        int32_t multiple, amount;
        const char* name;  // nullptr: no event
    } cases[] = {
        {Gift::Brush, 1, 1, "c_spin_brush1_win"},     {Gift::Brush, 3, 3, "c_spin_2brush3_win"},
        {Gift::Brush, 9, 9, "c_spin_3brush9_win"},    {Gift::Brush, 27, 27, "c_spin_brush1_win"},
        {Gift::Bulb, 3, 3, "c_spin_2bulb3_win"},      {Gift::Eraser, 1, 1, "c_spin_erase1_win"},
        {Gift::Eraser, 9, 9, "c_spin_3erase9_win"},   {Gift::NoAds, 1, 10, "c_spin_noadds10_win"},
        {Gift::NoAds, 3, 30, "c_spin_2noadds30_win"}, {Gift::NoAds, 9, 90, "c_spin_3noadds90_win"},
        {Gift::Coins, 1, 20, "c_spin_coin20_win"},    {Gift::Coins, 1, 60, "c_spin_coin60_win"},
        {Gift::Coins, 3, 60, "c_spin_2coin60_win"},   {Gift::Coins, 3, 180, "c_spin_2coin180_win"},
        {Gift::Coins, 9, 180, "c_spin_3coin180_win"}, {Gift::Coins, 9, 540, "c_spin_3coin540_win"},
        {Gift::Coins, 27, 540, nullptr},  // a fourth win of the 20-coin slice
        {Gift::Coins, 3, 20, nullptr},    {Gift::Coins, 1, 90, nullptr},
    };
    for (const auto& c : cases) {
        const auto name = Events::SpinWheelGift(c.gift, c.multiple, c.amount);
        if (c.name) EXPECT_EQ(name.value_or("none"), c.name) << c.multiple << " " << c.amount;
        else EXPECT_FALSE(name) << c.multiple << " " << c.amount << " gave " << name.value_or("");
    }
}

}  // namespace
