// The flush half of the group commit: an answer runs only after a flush that
// started after its commit ended, with that flush's error if it failed.
#include "server/src/FlushPipeline.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <future>
#include <mutex>
#include <stdexcept>
#include <vector>

namespace server::test {
namespace {

TEST(FlushPipeline, ACommitWrittenDuringAFlushWaitsForTheNextAndAFailedFlushFailsOnlyItsCommits) {
    std::mutex m;
    std::vector<std::string> log;
    auto note = [&](std::string what) {
        std::lock_guard lock(m);
        log.push_back(std::move(what));
    };
    std::promise<void> firstStarted, releaseFirst;
    std::shared_future<void> gate = releaseFirst.get_future().share();
    int flushes = 0;
    auto flush = [&] {
        int n = ++flushes;
        note("flush " + std::to_string(n));
        if (n == 1) {
            firstStarted.set_value();
            gate.wait();
        }
        if (n == 2) throw std::runtime_error("disk full");
    };
    auto answer = [&](std::string name) {
        return [&, name](std::exception_ptr e) { note(name + (e ? " failed" : " ok")); };
    };
    {
        FlushPipeline pipeline(flush, [] {});
        EXPECT_TRUE(pipeline.Idle());
        uint64_t a = pipeline.Committed();
        firstStarted.get_future().wait();
        EXPECT_FALSE(pipeline.Idle());
        // Written while flush 1 runs: flush 1 does not cover it.
        uint64_t b = pipeline.Committed();
        uint64_t c = pipeline.Committed();
        pipeline.Hand(a, answer("a"));
        pipeline.Hand(b, answer("b"));
        releaseFirst.set_value();
        std::promise<void> cAnswered;
        pipeline.Hand(c, [&](std::exception_ptr e) {  // possibly after its flush has ended
            answer("c")(e);
            cAnswered.set_value();
        });
        cAnswered.get_future().wait();
        uint64_t d = pipeline.Committed();
        pipeline.Hand(d, answer("d"));
    }  // the destructor flushes and answers everything handed over
    auto at = [&](const std::string& what) { return std::find(log.begin(), log.end(), what) - log.begin(); };
    EXPECT_LT(at("flush 1"), at("a ok"));
    EXPECT_LT(at("a ok"), at("flush 2"));
    EXPECT_LT(at("flush 2"), at("b failed"));
    EXPECT_LT(at("flush 2"), at("c failed"));
    EXPECT_LT(at("flush 3"), at("d ok"));
    EXPECT_EQ(log.size(), 7u) << ::testing::PrintToString(log);
}

}  // namespace
}  // namespace server::test
