#pragma once

namespace platform {
class Element;
}

namespace PelmoUI {
class PelmoPopupChild;
}

namespace Scripts::Controller {
class LosePagePanel;
}

namespace Scripts::Builder {

// The lose popup "Lose" over a dimmed backdrop: title, the hidden word, the
// retry offer with its button "RetryButton" and the give-up button
// "GiveUpButton". It has no close button: it is left through its buttons.
class LosePopupBuilder {
public:
    struct Popup {
        platform::Element* root = nullptr;
        PelmoUI::PelmoPopupChild* popup = nullptr;
        Controller::LosePagePanel* panel = nullptr;
    };
    static Popup Build(platform::Element& parent);
};

}  // namespace Scripts::Builder
