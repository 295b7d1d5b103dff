#pragma once
#include "platform/SingletonBehaviour.h"

namespace Scripts::Manager {

// The rating prompt, decided each time a regular level starts. The prompt
// itself comes later; until then the decision is never to show it.
class RateManager : public platform::SingletonBehaviour<RateManager> {
public:
    void DecideAndShowRatePanel() {}
};

}  // namespace Scripts::Manager
