#pragma once
#include <memory>
#include <string>

namespace platform {

// Opens an address (a web page, a mail link) with the system's default
// handler, outside the game.
class UrlOpener {
public:
    virtual ~UrlOpener() = default;

    // Hands the address to the system; false when it was refused or the
    // handler could not be started. Never waits for the handler.
    virtual bool Open(const std::string& address) = 0;

    // The opener the game uses; this platform's own until one is installed.
    static UrlOpener& Current();
    // The platform's own opener: DesktopUrlOpener, or the browser's window.open.
    static std::shared_ptr<UrlOpener> MakeSystemOpener();
    static void SetCurrent(std::shared_ptr<UrlOpener> opener);
};

}  // namespace platform
