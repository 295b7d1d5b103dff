#include "core/LevelEndManager.h"

#include "platform/Log.h"

namespace Scripts::Manager {

void LevelEndManager::LevelEnd(bool win, bool isSkipLevel) {
    ++endedLevels;
    lastWin = win;
    platform::Log::Info(std::string("level ended: ") + (win ? "won" : "lost") + (isSkipLevel ? " (skipped)" : ""));
}

}  // namespace Scripts::Manager
