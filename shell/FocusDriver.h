#pragma once
#include <nlohmann/json.hpp>

namespace platform {
class Scene;
}

namespace Scripts::Shell {

class HeadlessDriver;

// Keyboard-only play in the headless driver: `focus next`, `focus prev`
// (Tab, Shift+Tab), `focus press` (Enter or Space on the focused button) and
// `focus clear`; `state` "focus" is the focused element's path, or null.
class FocusDriver {
public:
    static void AddCommands(HeadlessDriver& driver);
    static void AddState(nlohmann::json& state, platform::Scene& scene);
};

}  // namespace Scripts::Shell
