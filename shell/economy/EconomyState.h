#pragma once
#include <nlohmann/json.hpp>

namespace Scripts::Shell {

// The driver's `state` fields of ads, the no-ads period and the spin wheel:
// "ads" (banner, interstitial, rewarded), "noAds" and "spin".
class EconomyState {
public:
    static void Add(nlohmann::json& state);
};

}  // namespace Scripts::Shell
