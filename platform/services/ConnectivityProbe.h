#pragma once
#include <functional>

namespace platform {

// Tells whether the internet (the game's backend) is reachable right now.
class ConnectivityProbe {
public:
    virtual ~ConnectivityProbe() = default;

    // One check; `done` runs once, from Poll(), with the answer.
    virtual void Check(std::function<void(bool online)> done) = 0;
    virtual void Poll() = 0;
};

}  // namespace platform
