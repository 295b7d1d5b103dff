#include "services/Events.h"

#include <algorithm>
#include <array>

namespace Scripts::Service {
namespace {

std::string LevelEvent(std::string_view lang, std::string_view what, int32_t level) {
    std::string name = "c_";
    name.append(lang).append("_").append(what).append("_level").append(std::to_string(level));
    return name;
}

bool IsPlayedGamesMilestone(int32_t n) {
    if (n <= 0) return false;
    return n == 1 || (n <= 50 && n % 5 == 0) || (n <= 100 && n % 10 == 0) || (n <= 250 && n % 25 == 0) ||
           (n <= 500 && n % 50 == 0) || n % 500 == 0;
}

}  // namespace

std::string Events::LevelReached(std::string_view lang, int32_t level) { return LevelEvent(lang, "reach", level); }
std::string Events::LevelWon(std::string_view lang, int32_t level) { return LevelEvent(lang, "winfinish", level); }
std::string Events::LevelFailed(std::string_view lang, int32_t level) { return LevelEvent(lang, "failfinish", level); }
std::string Events::LevelRetriedByRewarded(std::string_view lang, int32_t level) {
    return LevelEvent(lang, "againrewarded", level);
}
std::string Events::LevelExited(std::string_view lang, int32_t level) { return LevelEvent(lang, "exit", level); }
std::string Events::BulbUsed(std::string_view lang, int32_t level) {
    return LevelEvent(lang, "booster_showletter", level);
}
std::string Events::EraserUsed(std::string_view lang, int32_t level) {
    return LevelEvent(lang, "booster_eraseletter", level);
}
std::string Events::BrushUsed(std::string_view lang, int32_t level) {
    return LevelEvent(lang, "booster_lineerase", level);
}
std::string Events::RewardedPaid(std::string_view lang, int32_t level) { return LevelEvent(lang, "rewarded", level); }
std::string Events::DoubleRewardedPaid(std::string_view lang, int32_t level) {
    return LevelEvent(lang, "doublerewarded", level);
}
std::string Events::SpinWheelOpened(std::string_view lang, int32_t level) { return DoubleRewardedPaid(lang, level); }

std::optional<std::string> Events::StatisticsViewed(std::string_view fromPageId) {
    if (fromPageId == "Main") return kStatisticsViewMainPage;
    if (fromPageId == "GamePlay") return kStatisticsViewOnLevel;
    return std::nullopt;
}

std::string Events::SettingsShared(std::string_view shareTarget) {
    return "ce_settings_share_" + std::string(shareTarget);
}

std::string Events::ChallengeLinkShared(std::string_view package) {
    if (package == "com.twitter.android") return "c_challengeafriend_twitter";
    if (package == "com.whatsapp") return "c_challengeafriend_whatsupp";
    return "c_challengeafriend_shareother";
}

std::string Events::ChallengeShareCompleted(std::string_view package) {
    return "ce_challenge_a_friend_share_" + std::string(package);
}

std::optional<std::string> Events::PlayedGames(int32_t count) {
    if (!IsPlayedGamesMilestone(count)) return std::nullopt;
    return "ce_z_play_games_" + std::to_string(count);
}

std::optional<std::string> Events::RatingStars(int32_t stars) {
    if (stars == 5) return "c_rateusfivestar";
    if (stars == 4) return "c_rateusfourstar";
    return std::nullopt;
}

std::string Events::RatingSubmission(int32_t submission) {
    switch (submission) {
        case 1: return "c_rateusonestar";
        case 2: return "c_rateustwostar";
        case 3: return "c_rateusthreestar";
        default: return "c_rateusclose";
    }
}

std::optional<std::string> Events::SpinWheelGift(Gift gift, int32_t multiple, int32_t amount) {
    // Which column of the gift table: the second win (x3), the third (x9), or any other.
    const int column = multiple == 3 ? 1 : multiple == 9 ? 2 : 0;
    if (gift == Gift::Coins) {
        static constexpr std::array<std::array<int32_t, 4>, 3> amounts{
            {{20, 30, 40, 60}, {60, 90, 120, 180}, {180, 270, 360, 540}}};
        const auto& listed = amounts[column];
        if (std::find(listed.begin(), listed.end(), amount) == listed.end()) return std::nullopt;
        static constexpr std::array<const char*, 3> prefix{"c_spin_coin", "c_spin_2coin", "c_spin_3coin"};
        return prefix[column] + std::to_string(amount) + "_win";
    }
    static constexpr std::array<std::array<const char*, 3>, 4> names{{
        {"c_spin_brush1_win", "c_spin_2brush3_win", "c_spin_3brush9_win"},
        {"c_spin_bulb1_win", "c_spin_2bulb3_win", "c_spin_3bulb9_win"},
        {"c_spin_erase1_win", "c_spin_2erase3_win", "c_spin_3erase9_win"},
        {"c_spin_noadds10_win", "c_spin_2noadds30_win", "c_spin_3noadds90_win"},
    }};
    return names[static_cast<std::size_t>(gift)][column];
}

}  // namespace Scripts::Service
