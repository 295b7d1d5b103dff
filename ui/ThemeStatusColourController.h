#pragma once
#include "platform/Behaviour.h"

namespace Scripts::Theme {

// A themed element whose colour also depends on game state (a tile's or a
// key's status). The theme manager recolours these only on a theme change,
// since their owners recolour them themselves as the state moves on.
class ThemeStatusColourController : public platform::Behaviour {
public:
    virtual void UpdateColor() = 0;
};

}  // namespace Scripts::Theme
