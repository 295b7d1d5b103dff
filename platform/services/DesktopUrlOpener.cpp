#include "platform/services/DesktopUrlOpener.h"

#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/Log.h"
#include "platform/Spawn.h"


namespace platform {

DesktopUrlOpener::DesktopUrlOpener(std::string program) : program_(std::move(program)) {}

DesktopUrlOpener::~DesktopUrlOpener() { ReapFinished(); }

bool DesktopUrlOpener::Open(const std::string& address) {
    ReapFinished();
    if (address.empty()) {
        Log::Warning("url opener: refused an empty address");
        return false;
    }
    if (address.front() == '-') {
        Log::Warning("url opener: refused \"" + address + "\": it would be read as an option");
        return false;
    }

    pid_t pid = 0;
    const int failed = Spawn({program_, address}, pid, false);
    if (failed != 0) {
        Log::Warning("url opener: could not start " + program_ + ": " + std::strerror(failed));
        return false;
    }
    children_.push_back(pid);
    return true;
}

size_t DesktopUrlOpener::RunningHandlers() {
    ReapFinished();
    return children_.size();
}

// Only our own children are waited for, never any child: other parts of the
// program may have processes of their own.
void DesktopUrlOpener::ReapFinished() {
    std::erase_if(children_, [](pid_t pid) {
        int status = 0;
        pid_t r;
        do r = waitpid(pid, &status, WNOHANG);
        while (r < 0 && errno == EINTR);
        return r != 0;  // reaped, or already gone (ECHILD)
    });
}

}  // namespace platform
