#pragma once

namespace Scripts::Manager {
class LevelEvents;
}

namespace Scripts::Booster {

// The economy's part of a level: interstitials when the level's pacing says
// one is due, the booster buttons (and the rewarded-coins button) coming,
// going and following the row, the brush's tutorial after a miss, and the
// coins a share earns.
class EconomyLevelHooks {
public:
    static void Connect(Manager::LevelEvents& events);
};

}  // namespace Scripts::Booster
