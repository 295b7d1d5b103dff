#include "platform/services/LinkInbox.h"

#include <algorithm>

#include "platform/Log.h"

namespace platform {

std::deque<std::string>& LinkInbox::Queue() {
    static std::deque<std::string> queue;
    return queue;
}

bool LinkInbox::Push(const std::string& url) {
    if (url.empty()) return false;
    if (url.size() > kMaxLinkLength) {
        Log::Warning("link refused: " + std::to_string(url.size()) + " bytes is longer than a link can be");
        return false;
    }
    if (std::any_of(url.begin(), url.end(), [](unsigned char c) { return c < 0x20 || c == 0x7F; })) {
        Log::Warning("link refused: it holds control characters");
        return false;
    }
    Queue().push_back(url);
    return true;
}

std::vector<std::string> LinkInbox::Take() {
    std::vector<std::string> out(Queue().begin(), Queue().end());
    Queue().clear();
    return out;
}

bool LinkInbox::Empty() { return Queue().empty(); }

}  // namespace platform
