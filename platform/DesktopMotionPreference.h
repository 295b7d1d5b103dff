#pragma once

namespace platform {

// The desktop's own "reduce motion" wish: GNOME's
// org.gnome.desktop.interface enable-animations, read once through
// `gsettings` (false where there is no such setting).
class DesktopMotionPreference {
public:
    static bool AnimationsOff();
};

}  // namespace platform
