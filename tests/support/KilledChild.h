#pragma once
#include <gtest/gtest.h>

#include <csignal>
#include <functional>

#include <sys/wait.h>
#include <unistd.h>

namespace testing_support {

// Ends the calling process at once with SIGKILL.
[[noreturn]] inline void KillNow() {
    ::kill(::getpid(), SIGKILL);
    ::_exit(4);
}

// Runs `body` in a forked child. The body ends the child with KillNow() at
// the moment under test, while its objects are still alive: no destructor or
// exit handler runs and nothing is flushed, as when the system ends the
// program. A body that returns (the moment never came) makes the child exit
// with 3. Succeeds when the child died of the signal.
inline ::testing::AssertionResult KilledAfter(const std::function<void()>& body) {
    const pid_t child = ::fork();
    if (child < 0) return ::testing::AssertionFailure() << "fork failed";
    if (child == 0) {
        body();
        ::_exit(3);
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child) return ::testing::AssertionFailure() << "waitpid failed";
    if (!WIFSIGNALED(status)) return ::testing::AssertionFailure() << "child exited with " << WEXITSTATUS(status);
    return ::testing::AssertionSuccess();
}

}  // namespace testing_support
