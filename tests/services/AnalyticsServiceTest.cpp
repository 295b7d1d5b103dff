#include <gtest/gtest.h>

#include "ServiceScene.h"
#include "services/Events.h"

namespace {

using platform::PlatformServicesStatus;
using Scripts::Service::Events;
using testing_support::FakeServices;
using testing_support::ServiceScene;

std::shared_ptr<FakeServices> HeldCheck() {
    auto fakes = std::make_shared<FakeServices>();
    fakes->platformServices->answerOnPoll = false;  // the test answers
    return fakes;
}

TEST(AnalyticsServiceTest, EventsBeforeThePlatformCheckAreDroppedAndLaterOnesSent) {
    auto fakes = HeldCheck();
    ServiceScene s(fakes);
    s.scene().Advance(0.1f);
    ASSERT_TRUE(fakes->platformServices->Waiting());

    s.analytics().SendAnalyticsEvent(Events::LevelReached("en", 1));
    s.analytics().SendAnalyticsEvent(Events::kAllowConsent, {{"n", int64_t{1}}});
    EXPECT_TRUE(fakes->analytics->events.empty());
    EXPECT_EQ(s.analytics().eventsSent(), 0);
    for (const auto& line : s.logs()) EXPECT_EQ(line.find("hata"), std::string::npos) << "dropped without error";
    EXPECT_EQ(fakes->remoteConfig->fetches, 0) << "remote values wait for the platform check too";
    EXPECT_FALSE(s.links().linkReceptionEnabled());

    fakes->platformServices->Answer();
    EXPECT_EQ(s.links().dependencyStatus, PlatformServicesStatus::Available);
    EXPECT_TRUE(s.links().linkReceptionEnabled());
    EXPECT_TRUE(s.analytics().isServiceInitialized);
    EXPECT_EQ(fakes->remoteConfig->fetches, 1);

    s.analytics().SendAnalyticsEvent(Events::LevelReached("en", 2));
    EXPECT_EQ(fakes->analytics->Names(), std::vector<std::string>{"c_en_reach_level2"});
    EXPECT_EQ(s.analytics().eventsSent(), 1);
    EXPECT_EQ(fakes->platformServices->checks, 1);
}

TEST(AnalyticsServiceTest, UnavailablePlatformServicesKeepEverythingOffForTheRun) {
    auto fakes = std::make_shared<FakeServices>();
    fakes->platformServices->status = PlatformServicesStatus::UnavailableUpdateRequired;
    ServiceScene s(fakes);
    s.scene().Advance(0.5f);

    EXPECT_EQ(s.links().dependencyStatus, PlatformServicesStatus::UnavailableUpdateRequired);
    EXPECT_TRUE(s.Logged("Could not resolve all platform dependencies: UnavailableUpdateRequired"));
    EXPECT_FALSE(s.analytics().isServiceInitialized);
    EXPECT_FALSE(s.links().linkReceptionEnabled());
    EXPECT_EQ(fakes->remoteConfig->fetches, 0);
    s.analytics().SendAnalyticsEvent(Events::kAllowConsent);
    EXPECT_TRUE(fakes->analytics->events.empty());
}

TEST(AnalyticsServiceTest, ARefusedEventIsLoggedAndNotCounted) {
    auto fakes = std::make_shared<FakeServices>();
    ServiceScene s(fakes);
    s.scene().Advance(0.1f);
    ASSERT_TRUE(s.analytics().isServiceInitialized);
    fakes->analytics->refuse = true;
    s.analytics().SendAnalyticsEvent("c_statistics_share_click");
    EXPECT_TRUE(s.Logged("c_statistics_share_click eventi hata verdi the analytics service refused the event"));
    EXPECT_EQ(s.analytics().eventsSent(), 0);
}

TEST(AnalyticsServiceTest, AdImpressionsGoOutBeforeThePlatformCheckWithTheirSixParameters) {
    auto fakes = HeldCheck();
    ServiceScene s(fakes);
    s.analytics().adPlatform = "house";
    s.analytics().SendAdImpression("house-network", "rewarded-1", "REWARDED", 0.012);
    ASSERT_EQ(fakes->analytics->events.size(), 1u);
    const auto& event = fakes->analytics->events[0];
    EXPECT_EQ(event.name, "ad_impression");
    const platform::AnalyticsSink::Params expected{
        {"ad_platform", std::string("house")},   {"ad_source", std::string("house-network")},
        {"ad_unit_name", std::string("rewarded-1")}, {"ad_format", std::string("REWARDED")},
        {"value", 0.012},                        {"currency", std::string("USD")},
    };
    EXPECT_EQ(event.params, expected);
}

}  // namespace
