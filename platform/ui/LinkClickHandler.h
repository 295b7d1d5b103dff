#pragma once
#include <string>

#include "platform/Behaviour.h"

namespace platform {

// A component that takes the link taps of the Text on its own element: the
// input system calls it when a press and release on the same Text both land
// on one of its <link="..."> areas.
class LinkClickHandler : public Behaviour {
public:
    virtual void OnLinkClick(const std::string& linkId) = 0;
};

}  // namespace platform
