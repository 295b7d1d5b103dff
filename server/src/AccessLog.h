#pragma once
#include "server/src/EventLoopServer.h"

#include <condition_variable>
#include <cstdio>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace server {

// One JSON line per answered request: time, method, route, status,
// duration and client address; never a token, query, body or the path's
// variable parts (see RouteName). Lines are written by a thread of its own,
// so the event loops never wait on the output; when it lags far behind,
// lines are dropped and counted. The loops append to one buffer, which the
// thread takes 5 ms after a batch's first line (at once past kWakeAtLines
// lines), so a line costs neither an allocation nor a wake-up of its own.
class AccessLog {
public:
    static constexpr size_t kMaxQueued = 100000;
    static constexpr size_t kWakeAtLines = 512;

    // Writes to `out` (stdout by default).
    explicit AccessLog(std::function<void()> dropped, std::FILE* out = stdout);
    ~AccessLog();
    AccessLog(const AccessLog&) = delete;
    AccessLog& operator=(const AccessLog&) = delete;

    void Write(const Exchange& exchange);
    static std::string Line(const Exchange& exchange, int64_t unixMicros);

private:
    static void AppendLine(std::string& out, const Exchange& exchange, int64_t unixMicros);
    void Run();

    std::function<void()> dropped_;
    std::FILE* out_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::string pending_;
    size_t pendingLines_ = 0;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace server
