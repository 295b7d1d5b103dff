#pragma once
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include <sys/types.h>

namespace platform {

// Runs outside programs by argument list (never through a shell), one after
// another, without blocking a frame: each answers its exit code (-1 when it
// could not start) from Poll, on the main loop.
class CommandRunner {
public:
    using Done = std::function<void(int exitCode)>;
    virtual ~CommandRunner() = default;
    virtual void Run(std::vector<std::string> argv, Done done) = 0;
    virtual void Poll() = 0;
};

// CommandRunner over posix_spawn; output goes to /dev/null.
class ProcessCommandRunner : public CommandRunner {
public:
    ~ProcessCommandRunner() override;
    void Run(std::vector<std::string> argv, Done done) override;
    void Poll() override;
    bool Idle() const { return running_ == 0 && queue_.empty(); }

private:
    struct Command {
        std::vector<std::string> argv;
        Done done;
    };
    void StartNext();
    std::deque<Command> queue_;
    pid_t running_ = 0;
    Done runningDone_;
};

}  // namespace platform
