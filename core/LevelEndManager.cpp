#include "core/LevelEndManager.h"

#include "core/DictionaryManager.h"
#include "core/GameManager.h"
#include "core/Languages.h"
#include "core/WarningManager.h"
#include "platform/Log.h"
#include "platform/Utf.h"

namespace Scripts::Manager {

void LevelEndManager::LevelEnd(bool win, bool isSkipLevel) {
    ++endedLevels;
    lastWin = win;
    platform::Log::Info(std::string("level ended: ") + (win ? "won" : "lost") + (isSkipLevel ? " (skipped)" : ""));
    if (win)
        if (auto* dict = DictionaryManager::instance) dict->IncreaseLevel();
    if (auto* banner = WarningManager::instance) {
        std::string message = Util::Languages::Text(win ? "win_title" : "lose_title");
        if (!win && GameManager::instance)
            message += " " + Util::Languages::Text("the_word_was") + " " + platform::Utf::ToUtf8(GameManager::instance->answer);
        banner->OpenNotification(message);
    }
    if (!isActiveAndEnabled()) return;
    StopRoutine(pending_);
    pending_ = StartRoutine(NextLevelAfterPause());
}

platform::Routine LevelEndManager::NextLevelAfterPause() {
    co_await platform::WaitSeconds(kPauseSeconds);
    if (auto* banner = WarningManager::instance) banner->CloseNotification();
    if (auto* gm = GameManager::instance) gm->ClearGuesses();
    if (startNextLevel) startNextLevel();
}

}  // namespace Scripts::Manager
