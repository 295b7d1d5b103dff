#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/SingletonBehaviour.h"

namespace Scripts::Service {

// Settings of the tracking-permission prompt of iOS 14.5 and later. Other
// platforms only keep the settings.
class IOS14Support : public platform::SingletonBehaviour<IOS14Support> {
public:
    bool IsIosTrackControlEnabled = false;
    std::string START_CONTROL_VERSION = "14.5";
    // Called with the new tracking status when the player answers the prompt.
    static inline std::vector<std::function<void(int status)>> ActionOnTrackingStatusChanged;
};

}  // namespace Scripts::Service
