/*
 * Follows the social SDK through two launches that share one preference store. Init only asks for
 * the start, the next Poll completes it and runs the callback, and activations count from then on.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/Log.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/services/DesktopSocialSdk.h"

namespace platform {
namespace {

TEST(DesktopSocialSdkTest, InitReportsOnPollAndActivationsAreCountedAcrossLaunches) {
    std::vector<std::string> logs;
    // The hook refers to the local list, so it is replaced again before the list goes away.
    auto previous = Log::SetCapture([&](LogLevel, const std::string& line) { logs.push_back(line); });
    MemoryPreferenceStore store;
    {
        DesktopSocialSdk sdk(&store);
        sdk.ActivateApp();  // too early: ignored
        EXPECT_EQ(sdk.ActivationCount(), 0);

        int initialised = 0;
        sdk.Init([&] {
            ++initialised;
            // The SDK must already count as initialised while its callback runs.
            sdk.ActivateApp();
        });
        EXPECT_FALSE(sdk.IsInitialized());
        EXPECT_EQ(initialised, 0);
        sdk.Poll();
        EXPECT_TRUE(sdk.IsInitialized());
        EXPECT_EQ(initialised, 1);
        sdk.Poll();
        EXPECT_EQ(initialised, 1);
        EXPECT_EQ(sdk.ActivationCount(), 1);
    }
    DesktopSocialSdk relaunched(&store);
    relaunched.Init([&] { relaunched.ActivateApp(); });
    relaunched.Poll();
    // One from the first launch, read from the store, plus one now.
    EXPECT_EQ(relaunched.ActivationCount(), 2);
    EXPECT_NE(std::find(logs.begin(), logs.end(), "Social SDK: app activated (2)"), logs.end());
    Log::SetCapture(previous);
}

}  // namespace
}  // namespace platform
