#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "ServiceScene.h"
#include "platform/Settings.h"

namespace {

using Scripts::Service::AttributionEventManager;
using testing_support::FakeServices;
using testing_support::ServiceScene;

TEST(AttributionEventManagerTest, ATokenIsSentOncePerInstallAcrossARelaunch) {
    auto store = std::make_shared<platform::MemoryPreferenceStore>();
    {
        auto fakes = std::make_shared<FakeServices>();
        ServiceScene first(fakes, store);
        first.attribution().SendAttributionEvent("abc123");
        first.attribution().SendAttributionEvent("abc123");  // same frame: the marker is already there
        first.attribution().SendAttributionEvent("def456");
        first.scene().Advance(0.1f);
        EXPECT_EQ(fakes->attribution->tokens, (std::vector<std::string>{"abc123", "def456"}));
        EXPECT_EQ(store->GetInt("ATTRIBUTIONEVENT_abc123"), 1);
        EXPECT_TRUE(first.Logged("Attribution event abc123 was already sent"));
    }
    auto fakes = std::make_shared<FakeServices>();
    ServiceScene relaunch(fakes, store);
    relaunch.attribution().SendEvent("abc123");
    relaunch.scene().Advance(0.1f);
    EXPECT_TRUE(fakes->attribution->tokens.empty());
    EXPECT_TRUE(relaunch.Logged("Attribution event abc123 was already sent"));
}

TEST(AttributionEventManagerTest, AFailedSendStoresNoMarkerSoALaterRequestSends) {
    auto fakes = std::make_shared<FakeServices>();
    ServiceScene s(fakes);
    fakes->attribution->refuse = true;
    s.attribution().SendAttributionEvent("abc123");
    EXPECT_TRUE(s.Logged("Attribution event abc123 could not be sent"));
    EXPECT_FALSE(s.store().HasKey("ATTRIBUTIONEVENT_abc123"));

    fakes->attribution->refuse = false;
    s.attribution().SendAttributionEvent("abc123");
    EXPECT_EQ(fakes->attribution->tokens, std::vector<std::string>{"abc123"});
}

TEST(AttributionEventManagerTest, TheShippedSettingsGiveTwelveDistinctSixCharacterTokens) {
    platform::Settings::SetCurrent(std::make_shared<platform::Settings>(
        platform::Settings::Load(std::filesystem::path(WORDVEIL_SOURCE_DIR) / "Data/settings.json")));
    ServiceScene s;
    const auto& m = s.attribution();
    const std::vector<std::string> tokens{m.REACH_LEVEL_20, m.REACH_LEVEL_50, m.REACH_LEVEL_100, m.REACH_LEVEL_250,
                                          m.REACH_LEVEL_500, m.win45Level,    m.win50Level,      m.win100Level,
                                          m.win200Level,    m.win250Level,    m.win500Level,     m.win1000Level};
    for (const auto& token : tokens) EXPECT_EQ(token.size(), 6u) << token;
    EXPECT_EQ(std::set<std::string>(tokens.begin(), tokens.end()).size(), 12u);
    platform::Settings::SetCurrent(nullptr);
}

}  // namespace
