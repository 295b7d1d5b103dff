// The test-only clock offset that lets attack.py step a running server's
// wall clock without a fake-time library.
#include "server/src/OffsetClock.h"
#include "tests/server/ManualClock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <thread>

namespace server::test {
namespace {

TEST(OffsetClock, FollowsTheFileAndIgnoresWhatIsNoOffset) {
    ManualClock base(1715169600);
    const int64_t start = base.NowMicros();
    const std::string file = ::testing::TempDir() + "offset-clock-test";
    std::remove(file.c_str());
    OffsetClock clock(base, file);
    EXPECT_EQ(clock.NowMicros(), start) << "no file: no offset";
    const std::pair<const char*, int64_t> cases[] = {
        {"691200\n", 691200}, {"-691200", -691200}, {"abc", 0}, {"", 0}, {"99999999999999", 0}};
    for (const auto& [text, seconds] : cases) {
        SCOPED_TRACE(text);
        std::ofstream(file) << text;
        std::this_thread::sleep_for(std::chrono::milliseconds(150));  // read again after 0.1 s
        EXPECT_EQ(clock.NowMicros(), start + seconds * 1000000);
    }
    std::remove(file.c_str());
}

TEST(OffsetClock, OnlyALoopbackServerMayUseOne) {
    for (const char* host : {"127.0.0.1", "127.0.0.2", "localhost", "::1"}) EXPECT_TRUE(OffsetClock::AllowedOn(host)) << host;
    for (const char* host : {"0.0.0.0", "::", "192.168.1.5", "example.org", ""})
        EXPECT_FALSE(OffsetClock::AllowedOn(host)) << host;
}

}  // namespace
}  // namespace server::test
