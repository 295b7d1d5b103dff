#include "ui/PlayerOptions.h"

#include <utility>

#include "platform/PreferenceStore.h"

namespace Scripts::Manager {

namespace {
std::vector<std::pair<int, PlayerOptions::Listener>>& Listeners() {
    static std::vector<std::pair<int, PlayerOptions::Listener>> listeners;
    return listeners;
}
int nextListenerId = 0;
}  // namespace

std::function<bool()> PlayerOptions::systemReducedMotion;

const char* PlayerOptions::Key(Option option) {
    switch (option) {
    case Option::HighContrast: return kHighContrastKey;
    case Option::HardMode: return kHardModeKey;
    case Option::ReducedMotion: return kReducedMotionKey;
    }
    return kHighContrastKey;
}

bool PlayerOptions::Get(Option option) { return platform::PreferenceStore::Current().GetInt(Key(option), 0) == 1; }

void PlayerOptions::Set(Option option, bool on) {
    auto& prefs = platform::PreferenceStore::Current();
    const bool was = Get(option);
    prefs.SetInt(Key(option), on ? 1 : 0);
    prefs.Save();
    if (was == on) return;
    // A listener may add or remove listeners: call a copy.
    auto listeners = Listeners();
    for (auto& [id, listener] : listeners)
        if (listener) listener(option);
}

bool PlayerOptions::ReducedMotion() {
    return Get(Option::ReducedMotion) || (systemReducedMotion && systemReducedMotion());
}

int PlayerOptions::AddListener(Listener listener) {
    Listeners().emplace_back(nextListenerId, std::move(listener));
    return nextListenerId++;
}

void PlayerOptions::RemoveListener(int id) {
    auto& listeners = Listeners();
    for (auto it = listeners.begin(); it != listeners.end(); ++it)
        if (it->first == id) {
            listeners.erase(it);
            return;
        }
}

}  // namespace Scripts::Manager
