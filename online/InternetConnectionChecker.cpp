#include "online/InternetConnectionChecker.h"

#include <optional>

#include "platform/Log.h"

namespace Scripts::Service {

void InternetConnectionChecker::CheckInternet(std::function<void(bool)> action) {
    StartRoutine(CheckInternetConnection(std::move(action)));
}

platform::Routine InternetConnectionChecker::CheckInternetConnection(std::function<void(bool)> action) {
    // The answer lands in shared state, not in `this`: a probe that outlives
    // this component may still answer after it is gone.
    auto answer = std::make_shared<std::optional<bool>>();
    if (probe) {
        probe->Check([answer](bool online) { *answer = online; });
    } else {
        platform::Log::Error("Connectivity: no probe");
        *answer = false;
    }
    const std::optional<bool>* result = answer.get();
    co_await platform::WaitUntil([result] { return result->has_value(); });
    if (**result) {
        platform::Log::Info("Success");
    } else {
        platform::Log::Warning("Error");
    }
    if (action) action(**result);
}

void InternetConnectionChecker::Update() {
    if (probe) probe->Poll();
}

}  // namespace Scripts::Service
