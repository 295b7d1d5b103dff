#pragma once
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace server {

// A fixed set of threads that run queued tasks in order of arrival: the
// request handlers (and their storage work) run here, never on an event
// loop, so one slow request cannot stall a loop's other connections.
class WorkerPool {
public:
    explicit WorkerPool(int threads);
    // Runs every task already queued, then joins.
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    void Post(std::function<void()> task);
    size_t Queued() const;

private:
    void Run();

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> tasks_;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace server
