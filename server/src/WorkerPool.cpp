/*
 * Runs posted tasks on a fixed set of threads fed from one queue. A mutex guards the queue and the
 * stop flag, and a condition variable wakes the workers; destruction lets them drain the queue
 * before joining.
 */
#include "server/src/WorkerPool.h"

#include "server/src/ServerLog.h"

namespace server {

WorkerPool::WorkerPool(int threads) {
    // Threads start at once and use the other members, so threads_ must stay the last one
    // declared.
    for (int i = 0; i < (threads < 1 ? 1 : threads); ++i) threads_.emplace_back([this] { Run(); });
}

WorkerPool::~WorkerPool() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (auto& t : threads_) t.join();
}

void WorkerPool::Post(std::function<void()> task) {
    {
        std::lock_guard lock(mutex_);
        tasks_.push_back(std::move(task));
    }
    wake_.notify_one();
}

size_t WorkerPool::Queued() const {
    std::lock_guard lock(mutex_);
    return tasks_.size();
}

void WorkerPool::Run() {
    for (;;) {
        std::function<void()> task;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [&] { return stopping_ || !tasks_.empty(); });
            // Woken with an empty queue means stopping; tasks still queued are run first.
            if (tasks_.empty()) return;
            task = std::move(tasks_.front());
            tasks_.pop_front();
        }
        // Runs unlocked so other workers can proceed; an escaping exception would end the process.
        try {
            task();
        } catch (const std::exception& e) {
            ServerLog::Error(std::string("worker task failed: ") + e.what());
        } catch (...) {
            ServerLog::Error("worker task failed");
        }
    }
}

}  // namespace server
