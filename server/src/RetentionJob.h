#pragma once
#include "server/src/Clock.h"
#include "server/src/Settings.h"
#include "server/src/Storage.h"

#include <condition_variable>
#include <mutex>
#include <thread>

namespace server {

// Deletes what the retention settings say is old: analytics events and
// attributions, short links, spent idempotency keys and expired refresh
// tokens. Runs shortly after the start and then every ten minutes on its
// own thread; with several instances each runs it (the deletes agree).
class RetentionJob {
public:
    RetentionJob(Storage& storage, const Clock& clock, const Settings& settings);
    ~RetentionJob();
    RetentionJob(const RetentionJob&) = delete;
    RetentionJob& operator=(const RetentionJob&) = delete;

    void Start();
    // One pass now; answers the rows deleted.
    int64_t RunOnce();

private:
    Storage& storage_;
    const Clock& clock_;
    const Settings& settings_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace server
