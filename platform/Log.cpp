#include "platform/Log.h"

#include <cstdio>

namespace platform {
namespace {
Log::Hook& CurrentHook() {
    static Log::Hook hook;
    return hook;
}
bool& Quiet() {
    static bool quiet = false;
    return quiet;
}
const char* Prefix(LogLevel level) {
    switch (level) {
    case LogLevel::Warning: return "warning: ";
    case LogLevel::Error: return "error: ";
    default: return "";
    }
}
}  // namespace

void Log::Info(std::string_view message) { Write(LogLevel::Info, message); }
void Log::Warning(std::string_view message) { Write(LogLevel::Warning, message); }
void Log::Error(std::string_view message) { Write(LogLevel::Error, message); }

void Log::Write(LogLevel level, std::string_view message) {
    if (auto& hook = CurrentHook()) {
        hook(level, std::string(message));
        return;
    }
    if (!Quiet())
        std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(message.size()), message.data());
}

Log::Hook Log::SetCapture(Hook hook) {
    Hook previous = std::move(CurrentHook());
    CurrentHook() = std::move(hook);
    return previous;
}

void Log::SetQuiet(bool quiet) { Quiet() = quiet; }

}  // namespace platform
