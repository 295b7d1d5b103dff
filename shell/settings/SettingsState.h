#pragma once
#include <nlohmann/json.hpp>

namespace Scripts::Shell {

// The headless driver's view of the settings, the rate prompt, the consent
// check and the scheduled reminders (`state` "settings", "rate", "consent",
// "reminders").
class SettingsState {
public:
    static void AddTo(nlohmann::json& state);
};

}  // namespace Scripts::Shell
