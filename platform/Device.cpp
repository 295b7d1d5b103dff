#include "platform/Device.h"

#include <algorithm>


namespace platform {

namespace {
std::shared_ptr<Device>& Installed() {
    static std::shared_ptr<Device> device;
    return device;
}
}  // namespace

int Device::AddPauseListener(PauseListener listener) {
    const int id = nextId_++;
    listeners_.push_back({id, std::move(listener)});
    return id;
}

void Device::RemovePauseListener(int id) {
    std::erase_if(listeners_, [id](const Listener& l) { return l.id == id; });
}

// Repeated notices of the same state are dropped. Listeners may add or
// remove listeners while being called: one removed meanwhile is not called,
// one added hears from the next notice on.
void Device::NotifyPause(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    const auto snapshot = listeners_;
    for (const auto& listener : snapshot) {
        const bool stillThere = std::any_of(listeners_.begin(), listeners_.end(),
                                            [&](const Listener& l) { return l.id == listener.id; });
        if (stillThere && listener.callback) listener.callback(paused);
    }
}

Device& Device::Current() {
    if (!Installed()) Installed() = MakeSystemDevice();
    return *Installed();
}

void Device::SetCurrent(std::shared_ptr<Device> device) { Installed() = std::move(device); }

}  // namespace platform
