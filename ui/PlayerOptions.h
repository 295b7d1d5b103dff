#pragma once
#include <functional>
#include <vector>

namespace Scripts::Manager {

// The player's choices of how the game plays and looks, beyond the theme:
// high-contrast status colours, hard mode and reduced motion. Each is a
// stored on/off value (off on a fresh install); a change tells the listeners.
class PlayerOptions {
public:
    enum class Option { HighContrast, HardMode, ReducedMotion };

    static constexpr const char* kHighContrastKey = "HighContrastColors";
    static constexpr const char* kHardModeKey = "HardMode";
    static constexpr const char* kReducedMotionKey = "ReducedMotion";

    static bool Get(Option option);
    static void Set(Option option, bool on);
    static const char* Key(Option option);

    static bool HighContrast() { return Get(Option::HighContrast); }
    static bool HardMode() { return Get(Option::HardMode); }
    // The switch, or the system's own reduced-motion setting when it asks for it.
    static bool ReducedMotion();

    // The system's reduced-motion preference (the desktop reads the
    // desktop's animation setting once; tests set it).
    static std::function<bool()> systemReducedMotion;

    // Called with the option that changed (the theme recolours, for one).
    using Listener = std::function<void(Option)>;
    static int AddListener(Listener listener);
    static void RemoveListener(int id);
};

}  // namespace Scripts::Manager
