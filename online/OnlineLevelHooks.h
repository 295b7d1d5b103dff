#pragma once

namespace Scripts::Manager {
class LevelEvents;
}

namespace Scripts::Service {

// The online features' part of a level: the rate prompt as a regular level
// starts, the score submission at a level end, and the shares of a level's
// result and of the statistics picture.
class OnlineLevelHooks {
public:
    static void Connect(Manager::LevelEvents& events);
};

}  // namespace Scripts::Service
