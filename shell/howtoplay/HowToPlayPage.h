#pragma once
#include <string>
#include <vector>

#include "platform/Behaviour.h"

namespace platform {
class Text;
}

namespace Scripts::Manager {
class TutorialManager;
}

namespace Scripts::Controller {
class Tile;

// The rules popup "HowtoPlay": three example rows from the language's
// tutorial record, scored against its hidden word and revealed, with the
// record's texts around them.
class HowToPlayPage : public platform::Behaviour {
public:
    static constexpr const char* kPopupId = "HowtoPlay";
    // Every example tile starts its reveal this long after the popup opens.
    static constexpr float kRevealDelay = 0.1f;

    Manager::TutorialManager* tutorialManager = nullptr;
    std::vector<Tile*> firstWordTiles;
    std::vector<Tile*> secondWordTiles;
    std::vector<Tile*> thirdWordTiles;
    platform::Text* tutorialGuessInfo = nullptr;
    platform::Text* exampleFirstInfo = nullptr;
    platform::Text* mainInfo = nullptr;
    platform::Text* secondWordInfo = nullptr;
    platform::Text* thirdWordInfo = nullptr;
    platform::Text* endText = nullptr;

    // Fills the page from the current language's record and reveals the rows.
    void SetPanel();
    // Scores `currentWord`'s tiles against `answer` and reveals them one after another.
    void TilesSet(const std::u16string& answer, std::vector<Tile*>& currentWord);

    // What the settings' how-to-play button does: open the popup, then fill it.
    static void OpenFromSettings();
};

}  // namespace Scripts::Controller
