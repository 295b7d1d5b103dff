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
    std::string line;
    AppendLine(line, e, unixMicros);
    return line;
}

void AccessLog::AppendLine(std::string& out, const Exchange& e, int64_t unixMicros) {
    // The seconds part changes once a second: made then, per thread.
    thread_local int64_t cachedSecond = -1;
    thread_local std::string cachedIso;
    if (unixMicros / 1000000 != cachedSecond) {
        cachedSecond = unixMicros / 1000000;
        cachedIso = ApiReply::IsoTime(unixMicros);
        cachedIso.pop_back();  // the Z, which goes after the milliseconds
    }
    char millis[8];
    std::snprintf(millis, sizeof millis, ".%03dZ", int(unixMicros / 1000 % 1000));
    out += "{\"time\":\"";
    out += cachedIso;
    out += millis;
    out += "\",\"method\":";
    ApiReply::AppendJsonString(out, e.method);
    out += ",\"route\":";
    ApiReply::AppendJsonString(out, RouteName::Of(e.path));
    char rest[64];
    std::snprintf(rest, sizeof rest, ",\"status\":%d,\"ms\":%.3f,\"client\":", e.status, e.seconds * 1000);
    out += rest;
    ApiReply::AppendJsonString(out, e.clientAddress);
    out += "}\n";
}

void AccessLog::Write(const Exchange& e) {
    using namespace std::chrono;
    int64_t now = duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
    thread_local std::string line;
    line.clear();
    AppendLine(line, e, now);
    bool wake = false;
    {
        std::lock_guard lock(mutex_);
        if (pendingLines_ >= kMaxQueued) {
            if (dropped_) dropped_();
            return;
        }
        pending_ += line;
        // The first line of a batch starts the writer's 5 ms; a full batch ends them.
        ++pendingLines_;
        wake = pendingLines_ == 1 || pendingLines_ == kWakeAtLines;
    }
    if (wake) wake_.notify_one();
}

void AccessLog::Run() {
    std::string batch;
    for (;;) {
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [&] { return stopping_ || pendingLines_ > 0; });
            wake_.wait_for(lock, std::chrono::milliseconds(5),
                           [&] { return stopping_ || pendingLines_ >= kWakeAtLines; });
            if (stopping_ && pending_.empty()) return;
            batch.swap(pending_);
            pendingLines_ = 0;
        }
        if (batch.empty()) continue;
        std::fwrite(batch.data(), 1, batch.size(), out_);
        std::fflush(out_);
        batch.clear();
    }
}

}  // namespace server
