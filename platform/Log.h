#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace platform {

enum class LogLevel { Info, Warning, Error };

// The game's log. Lines go to stderr unless a capture hook is installed
// (tests use the hook to assert exact log lines).
class Log {
public:
    using Hook = std::function<void(LogLevel, const std::string&)>;

    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Write(LogLevel level, std::string_view message);

    // Installs a hook that receives every line instead of stderr; an empty
    // hook restores stderr. Returns the previous hook.
    static Hook SetCapture(Hook hook);
    // Silences stderr output (the hook, if any, still receives lines).
    static void SetQuiet(bool quiet);
};

}  // namespace platform
