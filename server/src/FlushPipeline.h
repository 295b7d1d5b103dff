#pragma once
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>

namespace server {

// The flush half of a group commit: on its own thread, runs `flush` (e.g.
// fdatasync of the journal) for the commits written so far, and runs each
// commit's answer once a flush that started after that commit has ended,
// with the flush's error if it failed. A commit asks for its flush the moment
// it is written, so the flush runs while the committer still works on the
// commit's answers (ranks) and the next batch.
class FlushPipeline {
public:
    using Answer = std::function<void(std::exception_ptr)>;
    // `idle` runs (on the flush thread) each time the last flush asked for
    // has ended.
    FlushPipeline(std::function<void()> flush, std::function<void()> idle);
    // Flushes what was committed, runs every answer handed over, then stops.
    ~FlushPipeline();
    FlushPipeline(const FlushPipeline&) = delete;
    FlushPipeline& operator=(const FlushPipeline&) = delete;

    // Call once a commit is written: asks for a flush that covers it, and
    // answers the commit's number. Numbers grow by one each time.
    uint64_t Committed();
    // `answer` runs once a flush covering commit `number` has ended. Hand
    // commits over in the order of their numbers.
    void Hand(uint64_t number, Answer answer);
    // No flush running or asked for.
    bool Idle() const { return idle_.load(); }

private:
    void Loop();
    bool Answerable() const;  // under mutex_

    struct Outcome {
        uint64_t through;  // the last commit the flush covered
        std::exception_ptr error;
    };
    std::function<void()> flush_;
    std::function<void()> idle_callback_;
    std::mutex mutex_;
    std::condition_variable wake_;
    uint64_t committed_ = 0;
    uint64_t started_ = 0;  // the last commit a flush was started for
    std::deque<Outcome> outcomes_;
    std::deque<std::pair<uint64_t, Answer>> waiting_;
    bool stopping_ = false;
    std::atomic<bool> idle_{true};
    std::thread thread_;
};

}  // namespace server
