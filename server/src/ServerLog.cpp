/*
 * Sends each log line to one place: the capture hook when one is set, otherwise stderr unless
 * quiet is on. The level shortcuts all end in Write. Write, SetCapture and SetQuiet share one
 * mutex, so lines do not mix and a hook is not replaced while it runs.
 */
#include "server/src/ServerLog.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <mutex>

namespace server {
namespace {
std::mutex& LogMutex() {
    static std::mutex m;
    return m;
}
ServerLog::Hook& CurrentHook() {
    static ServerLog::Hook hook;
    return hook;
}
bool quietFlag = false;

const char* LevelName(ServerLogLevel level) {
    switch (level) {
        case ServerLogLevel::Info: return "info";
        case ServerLogLevel::Warning: return "warning";
        case ServerLogLevel::Error: return "error";
    }
    return "?";
}
}  // namespace

void ServerLog::Info(std::string_view message) { Write(ServerLogLevel::Info, message); }
void ServerLog::Warning(std::string_view message) { Write(ServerLogLevel::Warning, message); }
void ServerLog::Error(std::string_view message) { Write(ServerLogLevel::Error, message); }

void ServerLog::Write(ServerLogLevel level, std::string_view message) {
    std::lock_guard lock(LogMutex());
    if (CurrentHook()) {
        // The mutex is held during this call and is not recursive, so a hook must not log, install
        // a hook or set quiet itself.
        CurrentHook()(level, std::string(message));
        return;
    }
    if (quietFlag) return;
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm tm{};
    gmtime_r(&now, &tm);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ", &tm);
    // The precision bounds the read, because a string_view need not end in a zero byte.
    std::fprintf(stderr, "%s %s %.*s\n", stamp, LevelName(level), static_cast<int>(message.size()),
                 message.data());
}

ServerLog::Hook ServerLog::SetCapture(Hook hook) {
    std::lock_guard lock(LogMutex());
    Hook previous = std::move(CurrentHook());
    CurrentHook() = std::move(hook);
    return previous;
}

void ServerLog::SetQuiet(bool quiet) {
    std::lock_guard lock(LogMutex());
    quietFlag = quiet;
}

}  // namespace server
