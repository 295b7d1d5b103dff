#pragma once
#include "platform/SingletonBehaviour.h"

namespace Scripts::Manager {

// Runs the closing sequence of a regular level. For now it only records the
// outcome; the level-end pages come with the game loop.
class LevelEndManager : public platform::SingletonBehaviour<LevelEndManager> {
public:
    void LevelEnd(bool win, bool isSkipLevel);

    int endedLevels = 0;
    bool lastWin = false;
};

}  // namespace Scripts::Manager
