#pragma once
#include <functional>

namespace platform {
class Button;
class Element;
}  // namespace platform

namespace Scripts::Controller {
class MainPage;
class MainScreenLogoAnimation;
}  // namespace Scripts::Controller

namespace Scripts::Builder {

// The main page "Main": the tile logo, the play button with the level
// number and the round buttons to the other screens. Element names are
// stable (the driver taps them): PlayButton, StatisticsButton,
// SettingsButton, ChallengeButton, PassToFriendButton, SpinWheelButton,
// ShopButton, LeaderboardButton.
class MainPageBuilder {
public:
    struct Page {
        platform::Element* root = nullptr;
        Controller::MainPage* page = nullptr;
        Controller::MainScreenLogoAnimation* logo = nullptr;
        platform::Button* playButton = nullptr;
    };
    // `play` starts the level at the player's counter.
    static Page Build(platform::Element& parent, std::function<void()> play);
};

}  // namespace Scripts::Builder
