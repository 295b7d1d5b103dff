#include "platform/CommandRunner.h"

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <thread>

#include "platform/Log.h"
#include "platform/Spawn.h"

namespace platform {

namespace {
int ExitCodeOf(int status) {
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    return 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
}
}  // namespace

ProcessCommandRunner::~ProcessCommandRunner() {
    // Let the commands already asked for finish (they are short: a cancel at
    // quit must still reach the system), but never wait long.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (!Idle() && std::chrono::steady_clock::now() < until) {
        Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

void ProcessCommandRunner::Run(std::vector<std::string> argv, Done done) {
    queue_.push_back({std::move(argv), std::move(done)});
    if (running_ == 0) StartNext();
}

void ProcessCommandRunner::StartNext() {
    while (running_ == 0 && !queue_.empty()) {
        Command command = std::move(queue_.front());
        queue_.pop_front();
        if (command.argv.empty()) {
            if (command.done) command.done(-1);
            continue;
        }
        pid_t pid = 0;
        const int failed = Spawn(command.argv, pid, true);
        if (failed != 0) {
            Log::Warning("command: could not start " + command.argv[0] + ": " + std::strerror(failed));
            if (command.done) command.done(-1);
            continue;
        }
        running_ = pid;
        runningDone_ = std::move(command.done);
    }
}

void ProcessCommandRunner::Poll() {
    if (running_ == 0) return;
    int status = 0;
    const pid_t done = waitpid(running_, &status, WNOHANG);
    if (done == 0) return;
    const int code = done == running_ ? ExitCodeOf(status) : -1;
    running_ = 0;
    auto callback = std::move(runningDone_);
    runningDone_ = nullptr;
    if (callback) callback(code);
    StartNext();
}

}  // namespace platform
