#pragma once
#include <functional>
#include <utility>
#include <vector>

namespace Scripts::Manager {

// One moment of a level that parts of the game above the puzzle act on: the
// puzzle announces it with Emit, every connected handler runs at once, in
// the order they were connected. With none connected nothing happens.
template <typename... Args>
class LevelHook {
public:
    using Handler = std::function<void(Args...)>;

    void Connect(Handler handler) { handlers_.push_back(std::move(handler)); }
    bool Connected() const { return !handlers_.empty(); }
    void Emit(Args... args) const {
        for (const auto& handler : handlers_) handler(args...);
    }

private:
    std::vector<Handler> handlers_;
};

}  // namespace Scripts::Manager
