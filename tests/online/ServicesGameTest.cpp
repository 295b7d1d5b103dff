#include <gtest/gtest.h>

#include "TestGame.h"
#include "services/AnalyticsService.h"
#include "online/DynamicLinksService.h"
#include "services/Events.h"
#include "platform/services/DesktopPlatformServices.h"
#include "platform/Settings.h"

namespace {

using testing_support::FakeServices;
using testing_support::TestGame;

TEST(ServicesGameTest, TheDriverStateShowsTheRemoteValuesAndTheEventsSent) {
    TestGame::Options options;
    options.services = std::make_shared<FakeServices>();
    options.services->remoteConfig->remote = {{"BulbBoosterCost", "60"}, {"LeaderboardStartLevel", "15"}};
    TestGame game(options);
    game.Advance(0.2f);

    const auto state = game.State();
    ASSERT_TRUE(state.contains("remoteConfig"));
    EXPECT_EQ(state["remoteConfig"]["BulbBoosterCost"], 60);
    EXPECT_EQ(state["remoteConfig"]["LeaderboardStartLevel"], 15);
    EXPECT_EQ(state["remoteConfig"]["capsTime"], 60);
    EXPECT_EQ(state["remoteConfig"].size(), 26u);
    const int64_t before = state["eventsSent"];

    Scripts::Service::AnalyticsService::instance->SendAnalyticsEvent(Scripts::Service::Events::kAllowConsent);
    EXPECT_EQ(game.State()["eventsSent"], before + 1);
    EXPECT_EQ(game.services().analytics->events.back().name, "ce_allow_consent");
}

TEST(ServicesGameTest, TheDesktopPlatformCheckFollowsTheSetting) {
    const struct {
        nlohmann::json settings;
        platform::PlatformServicesStatus status;
    } cases[] = {
        {nlohmann::json::object(), platform::PlatformServicesStatus::Available},
        {{{"platformServices", {{"available", true}}}}, platform::PlatformServicesStatus::Available},
        {{{"platformServices", {{"available", false}}}}, platform::PlatformServicesStatus::UnavailableDisabled},
    };
    for (const auto& c : cases) {
        platform::DesktopPlatformServices services{platform::Settings(c.settings)};
        std::optional<platform::PlatformServicesStatus> answer;
        services.CheckAvailability([&](platform::PlatformServicesStatus s) { answer = s; });
        EXPECT_FALSE(answer) << "answers on the main loop, not inside the call";
        services.Poll();
        EXPECT_EQ(answer, c.status) << c.settings.dump();
    }
}

}  // namespace
