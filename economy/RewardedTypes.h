#pragma once

namespace Scripts::Manager {

// Why a rewarded video is shown; the value is what the ad layer reports.
enum class RewardedTypes {
    none = 0,
    InGamePlay = 1,
    AfterShopClosed = 2,
    RevealTheAnswer = 3,
    ResetStatistics = 4,
    Spinwheel = 5,
};

}  // namespace Scripts::Manager
