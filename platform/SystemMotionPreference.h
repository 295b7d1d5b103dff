#pragma once

namespace platform {

// The system's own "reduce motion" wish. On the desktop: GNOME's
// org.gnome.desktop.interface enable-animations, read once through
// `gsettings` (false where there is no such setting). In the browser: the
// page's prefers-reduced-motion media query, read at each call.
class SystemMotionPreference {
public:
    static bool AnimationsOff();
};

}  // namespace platform
