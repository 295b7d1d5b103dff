#include "platform/Device.h"

#include <utility>

#include "platform/Log.h"

namespace platform {

namespace {
std::shared_ptr<Device>& Installed() {
    static std::shared_ptr<Device> device;
    return device;
}
}  // namespace

int Device::AddPauseListener(PauseListener listener) { return pauseListeners_.Add(std::move(listener)); }

void Device::RemovePauseListener(int id) { pauseListeners_.Remove(id); }

// Repeated notices of the same state are dropped.
void Device::NotifyPause(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    pauseListeners_.Call(paused);
}

// The first listener takes the device's reachability as it is now; changes
// are counted from there.
int Device::AddReachabilityListener(ReachabilityListener listener) {
    if (!reported_) reported_ = Reachability();
    return reachabilityListeners_.Add(std::move(listener));
}

void Device::RemoveReachabilityListener(int id) { reachabilityListeners_.Remove(id); }

void Device::NotifyReachability(NetworkReachability now) {
    if (reported_ == now) return;
    reported_ = now;
    Log::Info(now == NetworkReachability::NotReachable ? "Device: the network went away" : "Device: the network is back");
    reachabilityListeners_.Call(now);
}

Device& Device::Current() {
    if (!Installed()) Installed() = MakeSystemDevice();
    return *Installed();
}

void Device::SetCurrent(std::shared_ptr<Device> device) { Installed() = std::move(device); }

}  // namespace platform
