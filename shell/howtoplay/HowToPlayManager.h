#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/SingletonBehaviour.h"

namespace platform {
class Button;
class Element;
class Text;
}  // namespace platform

namespace Scripts::Controller {
class Tile;
}

namespace Scripts::Manager {

// The welcome page: three example words with one coloured tile each and the
// colour legend. Shown once per install before the first game, and from
// the settings (then with a back button instead of the play button).
class HowToPlayManager : public platform::SingletonBehaviour<HowToPlayManager> {
public:
    static constexpr const char* kShownKey = "ShowHowtoPlay";
    static constexpr const char* kFromLinkKey = "Player_Pref_From_Link";

    platform::Button* BackButton = nullptr;
    platform::Text* WelcomeText = nullptr;
    platform::Button* PlayButton = nullptr;
    platform::Text* info1 = nullptr;
    platform::Text* info2 = nullptr;
    platform::Text* info3 = nullptr;
    std::vector<Controller::Tile*> _tiles;  // each with its preset status
    platform::Element* page = nullptr;      // the page's root, hidden while closed

    // Starts the game from the play button (the level flows' StartGame).
    std::function<void()> startGame;

    // First start only: marks the page as shown, fills and shows it; true when shown.
    bool DecideAndShow();
    // Fills the page; the play button starts the game unless a challenge link
    // came (it then starts the friend's level).
    void Init(bool fromSettingsPanel);
    // Init and show in one step (the settings' entry).
    void Open(bool fromSettingsPanel);
    void Close();
    bool isOpen() const;
    bool isFromSettings() const { return fromSettings_; }

    // A legend line: the colour's name in its colour, then what it means.
    static std::string LegendLine(const std::string& hex, const std::string& nameKey, const std::string& infoKey);
    // The right-place colour of the legend under the theme `themeIndex`.
    static std::string GreenHex(int themeIndex);

    void Start() override;

private:
    void Show();
    bool fromSettings_ = false;
};

}  // namespace Scripts::Manager
