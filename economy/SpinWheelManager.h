#pragma once
#include <string>

#include "platform/SingletonBehaviour.h"

namespace Scripts::Controller {
class SpinWheelHeaderIndicators;
}

namespace Scripts::Manager {

// Opens the spin wheel page and offers the wheel once a day.
class SpinWheelManager : public platform::SingletonBehaviour<SpinWheelManager> {
public:
    static constexpr const char* kPageId = "SpinWheel";
    static constexpr const char* kShowKeyPrefix = "SpinWheelShow_";

    Controller::SpinWheelHeaderIndicators* spinWheelHeaderIndicator = nullptr;
    float delay = 2;

    void ShowSpinWheel();
    void OpenSpinWheel(const std::string& whichPage);

private:
    platform::Routine OfferLater();
};

}  // namespace Scripts::Manager
