#include "services/RemoteConfigService.h"

#include <cctype>
#include <limits>
#include <optional>
#include <unordered_map>

#include "platform/Log.h"

namespace Scripts::Service {
namespace {

using Self = RemoteConfigService;
using Status = platform::RemoteConfigFetchResult::Status;

}  // namespace

// An integer text as the invariant culture reads it: optional surrounding
// white space, an optional sign, decimal digits. A number that does not fit
// the 32-bit field is refused rather than cut down to a wrong value.
std::optional<int32_t> RemoteConfigService::ParseValue(const std::string& text) {
    std::size_t i = 0, end = text.size();
    while (i < end && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    while (end > i && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
    bool negative = false;
    if (i < end && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    if (i == end) return std::nullopt;
    int64_t value = 0;
    for (; i < end; ++i) {
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) return std::nullopt;
        value = value * 10 + (text[i] - '0');
        if (value > int64_t{std::numeric_limits<int32_t>::max()} + 1) return std::nullopt;
    }
    if (negative) value = -value;
    if (value > std::numeric_limits<int32_t>::max() || value < std::numeric_limits<int32_t>::min()) return std::nullopt;
    return static_cast<int32_t>(value);
}

std::vector<int32_t> RemoteConfigService::rateLevels() const {
    return {RateScreenShowLevelAndroid1, RateScreenShowLevelAndroid2, RateScreenShowLevelAndroid3};
}

namespace {
// The settings both orders start with, in the same order.
std::vector<RemoteConfigService::KeyedField> WithCommonHead(std::initializer_list<RemoteConfigService::KeyedField> tail) {
    using Self = RemoteConfigService;
    std::vector<RemoteConfigService::KeyedField> order{
        {"RateScreenShowLevelAndroid1", &Self::RateScreenShowLevelAndroid1},
        {"RateScreenShowLevelAndroid2", &Self::RateScreenShowLevelAndroid2},
        {"RateScreenShowLevelAndroid3", &Self::RateScreenShowLevelAndroid3},
        {"EraserBoosterInitialFreeCount", &Self::EraserBoosterInitialFreeCount},
        {"EraserBoosterFirstAppearIndex", &Self::EraserBoosterFirstAppearIndex},
        {"EraserBoosterUnlockIndex", &Self::EraserBoosterUnlockIndex},
        {"EraserBoosterCost", &Self::EraserBoosterCost},
        {"BulbBoosterInitialFreeCount", &Self::BulbBoosterInitialFreeCount},
        {"BulbBoosterFirstAppearIndex", &Self::BulbBoosterFirstAppearIndex},
        {"BulbBoosterUnlockIndex", &Self::BulbBoosterUnlockIndex},
        {"BulbBoosterCost", &Self::BulbBoosterCost},
        {"BrushBoosterInitialFreeCount", &Self::BrushBoosterInitialFreeCount},
        {"BrushBoosterFirstAppearIndex", &Self::BrushBoosterFirstAppearIndex},
        {"BrushBoosterUnlockIndex", &Self::BrushBoosterUnlockIndex},
        {"BrushBoosterCost", &Self::BrushBoosterCost},
        {"SkipLevelCost", &Self::SkipLevelCost},
        {"RewardedButtonFirstAppearIndex", &Self::RewardedButtonFirstAppearIndex},
        {"RewardedButtonUnlockIndex", &Self::RewardedButtonUnlockIndex},
        {"RewardedVideoCost", &Self::RewardedVideoCost},
    };
    order.insert(order.end(), tail);
    return order;
}
}  // namespace

const std::vector<RemoteConfigService::KeyedField>& RemoteConfigService::RegistrationOrder() {
    static const std::vector<KeyedField> order = WithCommonHead({
        {"levelEndShareConst", &Self::levelEndShareConst},
        {"InitialCredit", &Self::initialCredit},
        {"capsTime", &Self::capsTime},
        {"InitialAdCount", &Self::initialAdCount},
        {"shopRewardedCoinCost", &Self::shopRewardedCoinCost},
        {"LeaderboardStartLevel", &Self::LeaderboardStartLevel},
    });
    return order;
}

const std::vector<RemoteConfigService::KeyedField>& RemoteConfigService::ReadingOrder() {
    static const std::vector<KeyedField> order = WithCommonHead({
        {"LeaderboardStartLevel", &Self::LeaderboardStartLevel},
        {"InitialCredit", &Self::initialCredit},
        {"InitialAdCount", &Self::initialAdCount},
        {"caps", &Self::capsTime},
        {"shopRewardedCoinCost", &Self::shopRewardedCoinCost},
    });
    return order;
}

nlohmann::json RemoteConfigService::ToJson() const {
    // The state's names; a JSON object keeps its keys sorted, so the list's order does not show.
    static const std::vector<KeyedField> declared = WithCommonHead({
        {"LeaderboardStartLevel", &Self::LeaderboardStartLevel},
        {"shopRewardedCoinCost", &Self::shopRewardedCoinCost},
        {"shareCoinCost", &Self::shareCoinCost},
        {"levelEndShareConst", &Self::levelEndShareConst},
        {"initialCredit", &Self::initialCredit},
        {"capsTime", &Self::capsTime},
        {"initialAdCount", &Self::initialAdCount},
    });
    nlohmann::json fields = nlohmann::json::object();
    for (const auto& [name, field] : declared) fields[name] = this->*field;
    return fields;
}

void RemoteConfigService::InitializeService() {
    if (initialized_) return;  // one fetch per launch
    initialized_ = true;
    platform::Log::Info("RemoteConfig initialization started");
    if (!provider_) {
        platform::Log::Warning("RemoteConfig: no configuration service; built-in values stay");
        return;
    }
    std::unordered_map<std::string, std::string> defaults;
    for (const auto& [key, field] : RegistrationOrder()) defaults[key] = std::to_string(this->*field);
    provider_->SetDefaults(defaults);
    platform::Log::Info("RemoteConfig configured and ready!");
    provider_->Fetch(platform::RemoteConfigProvider::kDefaultCacheExpirationSeconds,
                     [self = std::weak_ptr(alive_)](const platform::RemoteConfigFetchResult& result) {
                         if (auto alive = self.lock()) (*alive)->FetchComplete(result);
                     });
}

void RemoteConfigService::FetchComplete(const platform::RemoteConfigFetchResult& fetchTask) {
    switch (fetchTask.status) {
        case Status::Cancelled: platform::Log::Info("Fetch canceled."); return;
        case Status::Failure: platform::Log::Warning("Fetch encountered an error."); return;
        case Status::Success: break;
    }
    platform::Log::Info("Fetch completed successfully!");
    provider_->Activate([self = std::weak_ptr(alive_)](bool) {
        if (auto alive = self.lock()) (*alive)->ReadActivatedValues();
    });
}

void RemoteConfigService::ReadActivatedValues() {
    for (const auto& [key, field] : ReadingOrder()) {
        const auto value = provider_->GetValue(key);
        const auto number = ParseValue(value.text);
        if (!number) {
            // This field and the ones read after it keep what they had.
            platform::Log::Warning(std::string("RemoteConfig: \"") + key + "\" has no integer value (\"" +
                                   value.text + "\"); reading stopped there");
            return;
        }
        this->*field = *number;
    }
    platform::Log::Info("from remote RewardedVideoCost: " + std::to_string(RewardedVideoCost));
}

void RemoteConfigService::Update() {
    if (provider_) provider_->Poll();
}

}  // namespace Scripts::Service
