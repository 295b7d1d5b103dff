#include "platform/CommandRunner.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <thread>

#include "platform/Log.h"

extern char** environ;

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
        std::vector<char*> argv;
        for (auto& a : command.argv) argv.push_back(a.data());
        argv.push_back(nullptr);

        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_addopen(&files, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&files, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawnattr_t attr;
        posix_spawnattr_init(&attr);
        sigset_t none, all;
        sigemptyset(&none);
        sigfillset(&all);
        posix_spawnattr_setsigmask(&attr, &none);
        posix_spawnattr_setsigdefault(&attr, &all);
        posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
        pid_t pid = 0;
        const int failed = posix_spawnp(&pid, argv[0], &files, &attr, argv.data(), environ);
        posix_spawnattr_destroy(&attr);
        posix_spawn_file_actions_destroy(&files);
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
