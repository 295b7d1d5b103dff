#pragma once
#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace platform {

// Callbacks registered under an id. Listeners may add or remove listeners
// while being called: one removed meanwhile is not called, one added hears
// from the next call on.
template <class... Args>
class ListenerList {
public:
    using Listener = std::function<void(Args...)>;

    int Add(Listener listener) {
        const int id = nextId_++;
        entries_.push_back({id, std::move(listener)});
        return id;
    }

    void Remove(int id) {
        std::erase_if(entries_, [id](const Entry& e) { return e.id == id; });
    }

    bool empty() const { return entries_.empty(); }

    void Call(Args... args) {
        const auto snapshot = entries_;
        for (const auto& entry : snapshot) {
            const bool stillThere = std::any_of(entries_.begin(), entries_.end(),
                                                [&](const Entry& e) { return e.id == entry.id; });
            if (stillThere && entry.callback) entry.callback(args...);
        }
    }

private:
    struct Entry {
        int id;
        Listener callback;
    };
    std::vector<Entry> entries_;
    int nextId_ = 1;
};

}  // namespace platform
