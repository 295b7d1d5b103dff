#include <gtest/gtest.h>

#include <map>
#include <string>

#include "ServiceScene.h"

namespace {

using Scripts::Service::RemoteConfigService;
using testing_support::FakeServices;
using testing_support::ServiceScene;
using Status = platform::RemoteConfigFetchResult::Status;

// Every field with its built-in value.
const std::map<std::string, int> kDefaults{
    {"RateScreenShowLevelAndroid1", 5}, {"RateScreenShowLevelAndroid2", 10}, {"RateScreenShowLevelAndroid3", 20},
    {"LeaderboardStartLevel", 10},      {"EraserBoosterInitialFreeCount", 1}, {"EraserBoosterFirstAppearIndex", 1},
    {"EraserBoosterUnlockIndex", 1},    {"EraserBoosterCost", 25},            {"BulbBoosterInitialFreeCount", 1},
    {"BulbBoosterFirstAppearIndex", 2}, {"BulbBoosterUnlockIndex", 2},        {"BulbBoosterCost", 50},
    {"BrushBoosterInitialFreeCount", 1}, {"BrushBoosterFirstAppearIndex", 3}, {"BrushBoosterUnlockIndex", 3},
    {"BrushBoosterCost", 75},           {"SkipLevelCost", 100},               {"RewardedButtonFirstAppearIndex", 1},
    {"RewardedButtonUnlockIndex", 1},   {"RewardedVideoCost", 25},            {"shopRewardedCoinCost", 25},
    {"shareCoinCost", 25},              {"levelEndShareConst", 25},           {"initialCredit", 250},
    {"capsTime", 60},                   {"initialAdCount", 7},
};

// The remote keys read back, in reading order, with the field each fills.
const std::vector<std::pair<std::string, std::string>> kReadKeys{
    {"RateScreenShowLevelAndroid1", "RateScreenShowLevelAndroid1"},
    {"RateScreenShowLevelAndroid2", "RateScreenShowLevelAndroid2"},
    {"RateScreenShowLevelAndroid3", "RateScreenShowLevelAndroid3"},
    {"EraserBoosterInitialFreeCount", "EraserBoosterInitialFreeCount"},
    {"EraserBoosterFirstAppearIndex", "EraserBoosterFirstAppearIndex"},
    {"EraserBoosterUnlockIndex", "EraserBoosterUnlockIndex"},
    {"EraserBoosterCost", "EraserBoosterCost"},
    {"BulbBoosterInitialFreeCount", "BulbBoosterInitialFreeCount"},
    {"BulbBoosterFirstAppearIndex", "BulbBoosterFirstAppearIndex"},
    {"BulbBoosterUnlockIndex", "BulbBoosterUnlockIndex"},
    {"BulbBoosterCost", "BulbBoosterCost"},
    {"BrushBoosterInitialFreeCount", "BrushBoosterInitialFreeCount"},
    {"BrushBoosterFirstAppearIndex", "BrushBoosterFirstAppearIndex"},
    {"BrushBoosterUnlockIndex", "BrushBoosterUnlockIndex"},
    {"BrushBoosterCost", "BrushBoosterCost"},
    {"SkipLevelCost", "SkipLevelCost"},
    {"RewardedButtonFirstAppearIndex", "RewardedButtonFirstAppearIndex"},
    {"RewardedButtonUnlockIndex", "RewardedButtonUnlockIndex"},
    {"RewardedVideoCost", "RewardedVideoCost"},
    {"LeaderboardStartLevel", "LeaderboardStartLevel"},
    {"InitialCredit", "initialCredit"},
    {"InitialAdCount", "initialAdCount"},
    {"caps", "capsTime"},
    {"shopRewardedCoinCost", "shopRewardedCoinCost"},
};

// A remote value for every read key: 1000 + its position, so each field
// shows whether it was read.
std::map<std::string, std::string> FullRemoteSet() {
    std::map<std::string, std::string> remote;
    for (std::size_t i = 0; i < kReadKeys.size(); ++i) remote[kReadKeys[i].first] = std::to_string(1000 + i);
    return remote;
}

std::map<std::string, int> Fields(const RemoteConfigService& config) {
    std::map<std::string, int> out;
    const auto json = config.ToJson();
    for (const auto& [name, value] : json.items()) out[name] = value.get<int>();
    return out;
}

TEST(RemoteConfigServiceTest, EveryFieldStartsAtItsDefaultAndStaysThereWhenPlatformServicesAreMissing) {
    auto fakes = std::make_shared<FakeServices>();
    fakes->platformServices->status = platform::PlatformServicesStatus::UnavailableMissing;
    fakes->remoteConfig->remote = FullRemoteSet();
    ServiceScene s(fakes);
    EXPECT_EQ(Fields(s.config()), kDefaults);
    EXPECT_EQ(s.config().rateLevels(), (std::vector<int32_t>{5, 10, 20}));

    s.scene().Advance(0.5f);
    EXPECT_EQ(Fields(s.config()), kDefaults);
    EXPECT_EQ(fakes->remoteConfig->fetches, 0);
    EXPECT_TRUE(fakes->remoteConfig->Defaults().empty()) << "nothing registered without platform services";
}

TEST(RemoteConfigServiceTest, RegistersTheDefaultsUnderTheirKeysCapsTimeIncluded) {
    ServiceScene s;
    s.scene().Advance(0.1f);
    const auto& registered = s.fakes().remoteConfig->Defaults();
    std::map<std::string, std::string> expected;
    for (const auto& [name, value] : kDefaults) expected[name] = std::to_string(value);
    // Registered under their remote keys; shareCoinCost is never registered.
    expected.erase("shareCoinCost");
    expected["InitialCredit"] = expected.extract("initialCredit").mapped();
    expected["InitialAdCount"] = expected.extract("initialAdCount").mapped();
    EXPECT_EQ((std::map<std::string, std::string>(registered.begin(), registered.end())), expected);
    EXPECT_FALSE(registered.contains("caps"));

    std::vector<std::string> order;
    for (const auto& [key, field] : RemoteConfigService::RegistrationOrder()) order.push_back(key);
    EXPECT_EQ(order, (std::vector<std::string>{
                         "RateScreenShowLevelAndroid1", "RateScreenShowLevelAndroid2", "RateScreenShowLevelAndroid3",
                         "EraserBoosterInitialFreeCount", "EraserBoosterFirstAppearIndex", "EraserBoosterUnlockIndex",
                         "EraserBoosterCost", "BulbBoosterInitialFreeCount", "BulbBoosterFirstAppearIndex",
                         "BulbBoosterUnlockIndex", "BulbBoosterCost", "BrushBoosterInitialFreeCount",
                         "BrushBoosterFirstAppearIndex", "BrushBoosterUnlockIndex", "BrushBoosterCost", "SkipLevelCost",
                         "RewardedButtonFirstAppearIndex", "RewardedButtonUnlockIndex", "RewardedVideoCost",
                         "levelEndShareConst", "InitialCredit", "capsTime", "InitialAdCount", "shopRewardedCoinCost",
                         "LeaderboardStartLevel"}));
    std::vector<std::string> reading;
    for (const auto& [key, field] : RemoteConfigService::ReadingOrder()) reading.push_back(key);
    std::vector<std::string> expectedReading;
    for (const auto& [key, field] : kReadKeys) expectedReading.push_back(key);
    EXPECT_EQ(reading, expectedReading);

    EXPECT_LT(s.LogIndex("RemoteConfig initialization started"), s.LogIndex("RemoteConfig configured and ready!"));
    EXPECT_EQ(s.fakes().remoteConfig->fetches, 1);
}

TEST(RemoteConfigServiceTest, AFetchedSetFillsEveryReadFieldButNotCapsTimeOrLevelEndShareConst) {
    auto fakes = std::make_shared<FakeServices>();
    fakes->remoteConfig->remote = FullRemoteSet();
    fakes->remoteConfig->remote["capsTime"] = "5";            // only "caps" counts
    fakes->remoteConfig->remote["levelEndShareConst"] = "99";  // registered, never read
    fakes->remoteConfig->remote["shareCoinCost"] = "99";       // not a remote value at all
    ServiceScene s(fakes);
    s.scene().Advance(0.1f);

    auto expected = kDefaults;
    for (std::size_t i = 0; i < kReadKeys.size(); ++i) expected[kReadKeys[i].second] = 1000 + static_cast<int>(i);
    EXPECT_EQ(Fields(s.config()), expected);
    EXPECT_EQ(s.config().capsTime, 1022);
    EXPECT_EQ(s.config().levelEndShareConst, 25);
    EXPECT_EQ(s.config().shareCoinCost, 25);
    EXPECT_EQ(s.config().rateLevels(), (std::vector<int32_t>{1000, 1001, 1002}));
    EXPECT_TRUE(s.Logged("Fetch completed successfully!"));
    EXPECT_TRUE(s.Logged("from remote RewardedVideoCost: 1018"));

    // One fetch per launch: a second start changes nothing.
    s.config().InitializeService();
    s.scene().Advance(0.1f);
    EXPECT_EQ(fakes->remoteConfig->fetches, 1);
}

TEST(RemoteConfigServiceTest, ABadValueStopsTheReadingAtItsKey) {
    const struct {
        const char* key;
        const char* value;  // nullptr: no remote value (and none registered for "caps")
    } cases[] = {
        {"EraserBoosterCost", "abc"},       {"LeaderboardStartLevel", ""},  {"InitialCredit", "12.5"},
        {"caps", nullptr},                  {"BulbBoosterCost", "5000000000"}, {"RateScreenShowLevelAndroid1", "1 2"},
        {"shopRewardedCoinCost", "0x10"},
    };
    for (const auto& c : cases) {
        auto fakes = std::make_shared<FakeServices>();
        fakes->remoteConfig->remote = FullRemoteSet();
        if (c.value) fakes->remoteConfig->remote[c.key] = c.value;
        else fakes->remoteConfig->remote.erase(c.key);
        ServiceScene s(fakes);
        s.scene().Advance(0.1f);

        auto expected = kDefaults;
        for (std::size_t i = 0; i < kReadKeys.size() && kReadKeys[i].first != c.key; ++i)
            expected[kReadKeys[i].second] = 1000 + static_cast<int>(i);
        EXPECT_EQ(Fields(s.config()), expected) << c.key;
        EXPECT_FALSE(s.Logged("from remote RewardedVideoCost: 1018")) << c.key;
    }
}

TEST(RemoteConfigServiceTest, WithoutARemoteCapsTheLaterFieldsKeepTheirDefaults) {
    auto fakes = std::make_shared<FakeServices>();
    fakes->remoteConfig->remote = {{"BulbBoosterCost", "40"}, {"shopRewardedCoinCost", "70"}};
    ServiceScene s(fakes);
    s.scene().Advance(0.1f);
    EXPECT_EQ(s.config().BulbBoosterCost, 40);
    EXPECT_EQ(s.config().capsTime, 60);
    EXPECT_EQ(s.config().shopRewardedCoinCost, 25);
}

TEST(RemoteConfigServiceTest, IntegerTextsAreReadAsTheInvariantCultureReadsThem) {
    const struct {
        const char* text;
        int32_t value;
    } cases[] = {{"42", 42}, {" 42 ", 42}, {"+7", 7}, {"-3", -3}, {"0012", 12}, {"2147483647", 2147483647},
                 {"-2147483648", -2147483647 - 1}};
    for (const auto& c : cases) {
        auto fakes = std::make_shared<FakeServices>();
        fakes->remoteConfig->remote = {{"RateScreenShowLevelAndroid1", c.text}};
        ServiceScene s(fakes);
        s.scene().Advance(0.1f);
        EXPECT_EQ(s.config().RateScreenShowLevelAndroid1, c.value) << c.text;
        EXPECT_EQ(s.config().RateScreenShowLevelAndroid2, 10) << "registered default read back";
    }
}

TEST(RemoteConfigServiceTest, AFailedOrCancelledFetchKeepsTheDefaults) {
    const struct {
        Status status;
        const char* line;
    } cases[] = {{Status::Failure, "Fetch encountered an error."}, {Status::Cancelled, "Fetch canceled."}};
    for (const auto& c : cases) {
        auto fakes = std::make_shared<FakeServices>();
        fakes->remoteConfig->remote = FullRemoteSet();
        fakes->remoteConfig->nextFetch = {c.status, false, "down"};
        ServiceScene s(fakes);
        s.scene().Advance(0.2f);
        EXPECT_EQ(Fields(s.config()), kDefaults) << c.line;
        EXPECT_TRUE(s.Logged(c.line));
        EXPECT_FALSE(s.Logged("Fetch completed successfully!"));
    }
}

}  // namespace
