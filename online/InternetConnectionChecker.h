#pragma once
#include <functional>
#include <memory>

#include "platform/Routine.h"
#include "platform/SingletonBehaviour.h"
#include "platform/services/ConnectivityProbe.h"

namespace Scripts::Service {

// Tells, once per request, whether the internet is reachable: one GET of the
// probe address (the backend's /v1/health) through `probe`.
class InternetConnectionChecker : public platform::SingletonBehaviour<InternetConnectionChecker> {
public:
    // Set by the scene builder; without one every check answers false.
    std::shared_ptr<platform::ConnectivityProbe> probe;

    // The last result its user stored here; false until then.
    bool InternetConnection = false;

    // Runs one check and calls `action` once with the answer.
    void CheckInternet(std::function<void(bool)> action);
    platform::Routine CheckInternetConnection(std::function<void(bool)> action);

    void Update() override;
};

}  // namespace Scripts::Service
