#pragma once
#include "platform/Behaviour.h"

namespace Scripts::Service {

// Push messages: subscribes to the platform's push-messaging service and only
// logs what arrives (the token itself is never logged).
class Notifications : public platform::Behaviour {
public:
    void Start() override;
    // The game is the only subscriber: a new scene subscribes afresh.
    void OnDestroy() override;
};

}  // namespace Scripts::Service
