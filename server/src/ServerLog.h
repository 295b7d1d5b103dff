#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace server {

enum class ServerLogLevel { Info, Warning, Error };

// The server's log: one line per event on stderr, or into a capture hook
// (tests use the hook to check what is and is not written). Thread safe.
// Never pass tokens, keys or secrets to it.
class ServerLog {
public:
    using Hook = std::function<void(ServerLogLevel, const std::string&)>;

    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Write(ServerLogLevel level, std::string_view message);

    // Installs a hook that receives every line instead of stderr; an empty
    // hook restores stderr. Returns the previous hook.
    static Hook SetCapture(Hook hook);
    static void SetQuiet(bool quiet);
};

}  // namespace server
