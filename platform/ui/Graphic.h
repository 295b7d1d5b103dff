#pragma once
#include "platform/Behaviour.h"
#include "platform/Math.h"

namespace platform {

// Something the renderer draws on an element: has a colour and may catch pointer rays.
class Graphic : public Behaviour {
public:
    Color color = Color::White();
    bool raycastTarget = true;
};

}  // namespace platform
