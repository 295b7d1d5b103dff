// The desktop opener starts the handler with the address as one argument,
// refuses addresses a handler would misread, and reaps what it started.
// No browser is started: the handler is swapped for `touch`.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "tests/platform/TempDir.h"
#include "platform/Log.h"
#include "platform/services/DesktopUrlOpener.h"

namespace platform {
namespace {

class DesktopUrlOpenerTest : public ::testing::Test {
protected:
    std::vector<std::string> warnings;
    Log::Hook previous;

    void SetUp() override {
        previous = Log::SetCapture([this](LogLevel level, const std::string& line) {
            if (level == LogLevel::Warning) warnings.push_back(line);
        });
    }
    void TearDown() override { Log::SetCapture(previous); }

    // Waits (a few seconds at most) until every started handler is reaped.
    static bool AllReaped(DesktopUrlOpener& opener) {
        for (int i = 0; i < 500 && opener.RunningHandlers() > 0; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return opener.RunningHandlers() == 0;
    }
};

TEST_F(DesktopUrlOpenerTest, RefusesEmptyAddressesAndOnesReadAsOptions) {
    DesktopUrlOpener opener("touch");
    for (const std::string address : {"", "-", "--help", "-n https://example.org"}) {
        warnings.clear();
        EXPECT_FALSE(opener.Open(address)) << address;
        ASSERT_EQ(warnings.size(), 1u) << address;
        EXPECT_NE(warnings[0].find("refused"), std::string::npos) << warnings[0];
        EXPECT_EQ(opener.RunningHandlers(), 0u);
    }
}

TEST_F(DesktopUrlOpenerTest, TheAddressReachesTheHandlerAsOneArgumentWithoutAShell) {
    TempDir dir;
    DesktopUrlOpener opener("touch");
    // A shell would split this at the space and run the part after ';'.
    const auto target = dir / "page one;touch hacked $(id)";
    ASSERT_TRUE(opener.Open(target.string()));
    ASSERT_TRUE(AllReaped(opener));
    EXPECT_TRUE(std::filesystem::exists(target));
    EXPECT_FALSE(std::filesystem::exists(dir / "page"));
    EXPECT_FALSE(std::filesystem::exists("hacked"));
    EXPECT_TRUE(warnings.empty());
}

TEST_F(DesktopUrlOpenerTest, FinishedHandlersAreReapedOnLaterCalls) {
    TempDir dir;
    DesktopUrlOpener opener("touch");
    for (int i = 0; i < 20; ++i) ASSERT_TRUE(opener.Open((dir / ("f" + std::to_string(i))).string()));
    EXPECT_TRUE(AllReaped(opener));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 20);
}

TEST_F(DesktopUrlOpenerTest, AMissingHandlerIsReportedNotFatal) {
    DesktopUrlOpener opener("wordveil-no-such-handler");
    EXPECT_FALSE(opener.Open("https://example.org/"));
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("could not start wordveil-no-such-handler"), std::string::npos) << warnings[0];
    EXPECT_EQ(opener.RunningHandlers(), 0u);
}

}  // namespace
}  // namespace platform
