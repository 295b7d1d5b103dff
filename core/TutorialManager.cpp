#include "core/TutorialManager.h"

namespace Scripts::Manager {

std::u16string TutorialManager::ExpectedWord(int) const { return {}; }

void TutorialManager::TutorialStateControl(int, const std::u16string&) {}

}  // namespace Scripts::Manager
