#pragma once
#include <sys/types.h>

#include <string>
#include <vector>

#include "platform/services/UrlOpener.h"

namespace platform {

// Opens addresses on the desktop by starting `xdg-open <address>` (looked
// up on PATH, given as one argument: no shell reads it) without waiting for
// it. Handlers that have finished are reaped on the next Open and when the
// opener goes away, so a long session collects no zombies.
class DesktopUrlOpener : public UrlOpener {
public:
    static constexpr const char* kDefaultProgram = "xdg-open";

    // `program` receives the address as its only argument.
    explicit DesktopUrlOpener(std::string program = kDefaultProgram);
    ~DesktopUrlOpener() override;

    // Refuses (with a warning) an empty address and one that starts with
    // '-', which the handler would take for an option.
    bool Open(const std::string& address) override;

    // Handlers started by this opener that are still running (finished
    // ones are reaped first).
    size_t RunningHandlers();

private:
    void ReapFinished();

    std::string program_;
    std::vector<pid_t> children_;
};

}  // namespace platform
