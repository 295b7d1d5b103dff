#include "platform/services/DesktopUrlOpener.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/Log.h"

extern char** environ;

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

    // The handler starts with default signal handling and nothing blocked,
    // whatever the game has set up for itself.
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    sigset_t none, all;
    sigemptyset(&none);
    sigfillset(&all);
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setsigdefault(&attr, &all);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    std::string program = program_, argument = address;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    const int failed = posix_spawnp(&pid, program_.c_str(), nullptr, &attr, argv, environ);
    posix_spawnattr_destroy(&attr);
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
