#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Scripts::Service {

// Every analytics event name the game sends, each family made by one
// function so the names cannot drift between callers. `lang` is the current
// language short name ("en"), `level` the level number as the caller's row
// of the catalogue defines it.
class Events {
public:
    // Level flow.
    static std::string LevelReached(std::string_view lang, int32_t level);
    static std::string LevelWon(std::string_view lang, int32_t level);
    static std::string LevelFailed(std::string_view lang, int32_t level);
    static std::string LevelRetriedByRewarded(std::string_view lang, int32_t level);
    static std::string LevelExited(std::string_view lang, int32_t level);
    // Boosters.
    static std::string BulbUsed(std::string_view lang, int32_t level);
    static std::string EraserUsed(std::string_view lang, int32_t level);
    static std::string BrushUsed(std::string_view lang, int32_t level);
    // Rewarded offers; the spin wheel's opening shares the doubled reward's name.
    static std::string RewardedPaid(std::string_view lang, int32_t level);
    static std::string DoubleRewardedPaid(std::string_view lang, int32_t level);
    static std::string SpinWheelOpened(std::string_view lang, int32_t level);

    // Statistics page.
    static constexpr const char* kStatisticsViewMainPage = "c_statisticsview_mainpage";
    static constexpr const char* kStatisticsViewOnLevel = "c_statisticsview_onlevel";
    static constexpr const char* kStatisticsShareClick = "c_statistics_share_click";
    static constexpr const char* kStatisticShare = "ce_statistic_share";
    // The statistics page opened from a page id ("Main" or "GamePlay"); none from others.
    static std::optional<std::string> StatisticsViewed(std::string_view fromPageId);

    // Sharing.
    static std::string SettingsShared(std::string_view shareTarget);
    static constexpr const char* kChallengeAFriendClicked = "c_challengeafriend_clicked";
    static constexpr const char* kPassToAFriendMainClicked = "c_passtoafriendmain_clicked";
    static constexpr const char* kPassToAFriendPassClicked = "c_passtoafriendpass_clicked";
    // A challenge link handed to a share target: "Others", "com.twitter.android" or "com.whatsapp".
    static std::string ChallengeLinkShared(std::string_view package);
    // The share sheet reported a completed challenge share.
    static std::string ChallengeShareCompleted(std::string_view package);

    // The played-word counter reached `count`: a name only at the milestones
    // (1, every 5 to 50, 10 to 100, 25 to 250, 50 to 500, then every 500).
    static std::optional<std::string> PlayedGames(int32_t count);

    static constexpr const char* kRewardedAfterShopClosed = "ce_rewarded_aftershopclosed";

    // Rate prompt: a name for 5 and 4 stars, and one per submission of the install (1-based).
    static std::optional<std::string> RatingStars(int32_t stars);
    static std::string RatingSubmission(int32_t submission);
    static constexpr const char* kCloseRateWithoutRate = "ce_close_rate_without_rate";

    static constexpr const char* kAllowConsent = "ce_allow_consent";

    // Spin-wheel gifts: `multiple` is the amount given divided by the slice's
    // initial amount, `amount` the amount given (it matters for coins only).
    enum class Gift { Brush, Bulb, Eraser, NoAds, Coins };
    static std::optional<std::string> SpinWheelGift(Gift gift, int32_t multiple, int32_t amount);

    // Ad revenue, sent straight to the analytics service (see AnalyticsService).
    static constexpr const char* kAdImpression = "ad_impression";
};

}  // namespace Scripts::Service
