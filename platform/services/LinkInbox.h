#pragma once
#include <deque>
#include <string>
#include <vector>

namespace platform {

// Links handed to this program from outside (its command line, a second
// start of the game) waiting for the deep-link service to deliver them.
// Main loop only.
class LinkInbox {
public:
    // Longest link accepted; longer ones are refused with a warning.
    static constexpr size_t kMaxLinkLength = 4096;

    // Queues `url` unless it is empty, too long or holds control characters.
    static bool Push(const std::string& url);
    // Every queued link, oldest first; the queue is left empty.
    static std::vector<std::string> Take();
    static bool Empty();

private:
    static std::deque<std::string>& Queue();
};

}  // namespace platform
