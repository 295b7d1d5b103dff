#pragma once
#include <functional>

#include "platform/Behaviour.h"

namespace platform {
class Text;
}

namespace Scripts::Controller {

// The two yes/no questions: giving up the running level ("LevelExit") and
// quitting the game ("ExitGame").
class ExitPopup : public platform::Behaviour {
public:
    platform::Text* questionText = nullptr;

    // Ends the program; the window sets it, elsewhere quitting only logs.
    static inline std::function<void()> quitApplication;

    void SetPanel();
    // Gives the level up: a regular level counts as lost, the counter moves
    // on, and the player goes back to the main page. A friend's level ends
    // on its own lose page and leaves the player's level as it was.
    void ExitLevel();
    void QuitGame();
};

}  // namespace Scripts::Controller
