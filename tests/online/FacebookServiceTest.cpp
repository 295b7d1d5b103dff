#include <gtest/gtest.h>

#include "ServiceScene.h"

namespace {

using Scripts::Service::FacebookService;
using testing_support::FakeServices;
using testing_support::ServiceScene;

TEST(FacebookServiceTest, RecordsAnActivationOnceTheSdkHasStarted) {
    auto fakes = std::make_shared<FakeServices>();
    ServiceScene s(fakes);
    EXPECT_EQ(fakes->social->initCalls, 1);
    EXPECT_EQ(fakes->social->ActivationCount(), 0);
    s.scene().Advance(0.05f);
    EXPECT_EQ(fakes->social->ActivationCount(), 1);
    s.scene().Advance(0.5f);
    EXPECT_EQ(fakes->social->ActivationCount(), 1);
}

TEST(FacebookServiceTest, AnSdkAlreadyRunningIsNotStartedAgain) {
    auto fakes = std::make_shared<FakeServices>();
    fakes->social->Init([] {});
    fakes->social->Poll();
    ServiceScene s(fakes);
    EXPECT_EQ(fakes->social->initCalls, 1);
    EXPECT_EQ(fakes->social->ActivationCount(), 1);
}

TEST(FacebookServiceTest, AnSdkThatFailsToStartRecordsNothing) {
    auto fakes = std::make_shared<FakeServices>();
    fakes->social->initSucceeds = false;
    ServiceScene s(fakes);
    s.scene().Advance(0.1f);
    EXPECT_EQ(fakes->social->ActivationCount(), 0);
}

TEST(FacebookServiceTest, TheGamePausesWhileTheSdkCoversIt) {
    auto fakes = std::make_shared<FakeServices>();
    ServiceScene s(fakes);
    fakes->social->SetGameShown(false);
    EXPECT_EQ(s.scene().time().timeScale(), 0.0f);
    fakes->social->SetGameShown(true);
    EXPECT_EQ(s.scene().time().timeScale(), 1.0f);
}

TEST(FacebookServiceTest, InitializedSubscribersCanBeAddedAndRemoved) {
    auto& event = FacebookService::ActionOnFacebookInitialized;
    const auto before = event.size();
    const int a = event.Add([] {});
    const int b = event.Add([] {});
    EXPECT_EQ(event.size(), before + 2);
    event.Remove(a);
    EXPECT_EQ(event.size(), before + 1);
    event.Remove(b);
    EXPECT_EQ(event.size(), before);
}

}  // namespace
