#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/SingletonBehaviour.h"
#include "platform/services/PlatformServices.h"
#include "platform/services/RemoteConfigProvider.h"

namespace Scripts::Service {

// The game's tunable numbers. Every field starts at its built-in default;
// once the platform services are confirmed (DynamicLinksService), the
// defaults are registered with the remote configuration, the remote values
// are fetched once and copied in. Other components read the fields when
// they need a number, so a value that arrives later counts from its next use.
class RemoteConfigService : public platform::SingletonBehaviour<RemoteConfigService> {
public:
    using Field = int32_t RemoteConfigService::*;
    using KeyedField = std::pair<const char*, Field>;

    platform::PlatformServicesStatus dependencyStatus = platform::PlatformServicesStatus::UnavailableOther;
    int32_t RateScreenShowLevelAndroid1 = 5;
    int32_t RateScreenShowLevelAndroid2 = 10;
    int32_t RateScreenShowLevelAndroid3 = 20;
    int32_t LeaderboardStartLevel = 10;
    int32_t EraserBoosterInitialFreeCount = 1;
    int32_t EraserBoosterFirstAppearIndex = 1;
    int32_t EraserBoosterUnlockIndex = 1;
    int32_t EraserBoosterCost = 25;
    int32_t BulbBoosterInitialFreeCount = 1;
    int32_t BulbBoosterFirstAppearIndex = 2;
    int32_t BulbBoosterUnlockIndex = 2;
    int32_t BulbBoosterCost = 50;
    int32_t BrushBoosterInitialFreeCount = 1;
    int32_t BrushBoosterFirstAppearIndex = 3;
    int32_t BrushBoosterUnlockIndex = 3;
    int32_t BrushBoosterCost = 75;
    int32_t SkipLevelCost = 100;
    int32_t RewardedButtonFirstAppearIndex = 1;
    int32_t RewardedButtonUnlockIndex = 1;
    int32_t RewardedVideoCost = 25;
    int32_t shopRewardedCoinCost = 25;
    int32_t shareCoinCost = 25;  // built in only: never registered nor read
    int32_t levelEndShareConst = 25;  // registered, never read back
    int32_t initialCredit = 250;
    int32_t capsTime = 60;  // registered as "capsTime", read from "caps"
    int32_t initialAdCount = 7;

    // The three rate-prompt levels, as a new list on each read.
    std::vector<int32_t> rateLevels() const;

    // The provider the service talks to; set by the scene builder (or a test)
    // before InitializeService. Without one the fields keep their defaults.
    void UseProvider(std::shared_ptr<platform::RemoteConfigProvider> provider) { provider_ = std::move(provider); }
    platform::RemoteConfigProvider* provider() const { return provider_.get(); }

    // Registers the defaults and starts the one fetch of this launch.
    void InitializeService();
    // The continuation of the fetch.
    void FetchComplete(const platform::RemoteConfigFetchResult& fetchTask);

    // Keys with their fields, in the order they are registered, and in the
    // order they are read back after a fetch.
    static const std::vector<KeyedField>& RegistrationOrder();
    static const std::vector<KeyedField>& ReadingOrder();
    // A remote value's text as a field value: optional white space around an
    // optional sign and decimal digits; nothing when it is not such a text or
    // does not fit 32 bits.
    static std::optional<int32_t> ParseValue(const std::string& text);
    // Every number field by name, in declared order, with its current value.
    nlohmann::json ToJson() const;

    void Update() override;

protected:
    void OnDestroyed() override { alive_.reset(); }

private:
    void ReadActivatedValues();

    std::shared_ptr<platform::RemoteConfigProvider> provider_;
    bool initialized_ = false;
    // The provider may outlive this component; its callbacks check this first.
    std::shared_ptr<RemoteConfigService*> alive_ = std::make_shared<RemoteConfigService*>(this);
};

}  // namespace Scripts::Service
