/*
 * Runs flushes on one thread and releases each commit's answer once a flush covering it has ended.
 * Committed() raises a counter, Loop() starts one flush for everything counted so far and queues
 * its outcome, and Hand() queues answers that Loop() matches against those outcomes. The counters
 * and both queues are guarded by mutex_, which is released while the callbacks run, so committers
 * can go on during a flush.
 */
#include "server/src/FlushPipeline.h"

#include <stdexcept>
#include <vector>

namespace server {

FlushPipeline::FlushPipeline(std::function<void()> flush, std::function<void()> idle)
    : flush_(std::move(flush)), idle_callback_(std::move(idle)) {
    thread_ = std::thread([this] { Loop(); });
}

FlushPipeline::~FlushPipeline() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

uint64_t FlushPipeline::Committed() {
    uint64_t number;
    {
        std::lock_guard lock(mutex_);
        number = ++committed_;
        idle_ = false;
    }
    wake_.notify_all();
    return number;
}

void FlushPipeline::Hand(uint64_t number, Answer answer) {
    {
        std::lock_guard lock(mutex_);
        // A number not yet committed would never be covered: the loop would wait for it forever.
        if (number == 0 || number > committed_) throw std::logic_error("handing over a commit not made");
        waiting_.emplace_back(number, std::move(answer));
    }
    wake_.notify_all();
}

// Both queues run in ascending commit order, so comparing the oldest answer with the newest
// outcome is enough.
bool FlushPipeline::Answerable() const {
    return !waiting_.empty() && !outcomes_.empty() && waiting_.front().first <= outcomes_.back().through;
}

void FlushPipeline::Loop() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return stopping_ || started_ < committed_ || Answerable(); });
        if (started_ < committed_) {
            // Every commit counted so far is written: this flush covers them.
            const uint64_t through = committed_;
            started_ = through;
            lock.unlock();
            std::exception_ptr error;
            try {
                flush_();
            } catch (...) {
                error = std::current_exception();
            }
            lock.lock();
            outcomes_.push_back({through, error});
            // A commit made during the flush leaves started_ behind committed_, so the pipeline is
            // not idle yet.
            if (started_ == committed_) {
                idle_ = true;
                lock.unlock();
                idle_callback_();
                lock.lock();
            }
        }
        std::vector<std::pair<Answer, std::exception_ptr>> ready;
        while (Answerable()) {
            const uint64_t number = waiting_.front().first;
            // The first flush that covered the commit decides its answer.
            while (outcomes_.front().through < number) outcomes_.pop_front();
            // The outcome stays queued because later commits may share it: with outcomes through 1
            // and 3, commit 2 drops the first and takes the second, and commit 3 takes that one
            // again.
            ready.emplace_back(std::move(waiting_.front().second), outcomes_.front().error);
            waiting_.pop_front();
        }
        if (!ready.empty()) {
            lock.unlock();
            for (auto& [answer, error] : ready) answer(error);
            lock.lock();
            continue;
        }
        if (stopping_ && started_ == committed_ && waiting_.empty()) return;
    }
}

}  // namespace server
