#include "server/src/AccessLog.h"

#include "server/src/ApiReply.h"
#include "server/src/RouteName.h"

#include <chrono>
#include <cstdio>

namespace server {

AccessLog::AccessLog(std::function<void()> dropped, std::FILE* out)
    : dropped_(std::move(dropped)), out_(out), thread_([this] { Run(); }) {}

AccessLog::~AccessLog() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

std::string AccessLog::Line(const Exchange& e, int64_t unixMicros) {
    std::string line = "{\"time\":";
    std::string iso = ApiReply::IsoTime(unixMicros);
    char millis[8];
    std::snprintf(millis, sizeof millis, ".%03d", int(unixMicros / 1000 % 1000));
    iso.insert(iso.size() - 1, millis);
    ApiReply::AppendJsonString(line, iso);
    line += ",\"method\":";
    ApiReply::AppendJsonString(line, e.method);
    line += ",\"route\":";
    ApiReply::AppendJsonString(line, RouteName::Of(e.path));
    char rest[64];
    std::snprintf(rest, sizeof rest, ",\"status\":%d,\"ms\":%.3f,\"client\":", e.status, e.seconds * 1000);
    line += rest;
    ApiReply::AppendJsonString(line, e.clientAddress);
    line += "}\n";
    return line;
}

void AccessLog::Write(const Exchange& e) {
    using namespace std::chrono;
    int64_t now = duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
    std::string line = Line(e, now);
    {
        std::lock_guard lock(mutex_);
        if (lines_.size() >= kMaxQueued) {
            if (dropped_) dropped_();
            return;
        }
        lines_.push_back(std::move(line));
    }
    wake_.notify_one();
}

void AccessLog::Run() {
    std::deque<std::string> batch;
    for (;;) {
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [&] { return stopping_ || !lines_.empty(); });
            if (lines_.empty()) return;
            batch.swap(lines_);
        }
        for (const auto& line : batch) std::fwrite(line.data(), 1, line.size(), out_);
        std::fflush(out_);
        batch.clear();
    }
}

}  // namespace server
