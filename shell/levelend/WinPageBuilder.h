#pragma once

#include <string>

namespace platform {
class Button;
class Element;
}  // namespace platform

namespace PelmoUI {
class PelmoPageChild;
}

namespace Scripts::Controller {
class WinPanel;
}

namespace Scripts::Builder {

// The win page "Win": title, hidden word, score, the three statistics
// figures, the next-level button "NextButton", a home button and two
// confetti cannons at the bottom corners.
class WinPageBuilder {
public:
    struct Page {
        platform::Element* root = nullptr;
        PelmoUI::PelmoPageChild* page = nullptr;
        Controller::WinPanel* panel = nullptr;
    };
    static Page Build(platform::Element& parent);
    // A page `id` on the page background with its WinPanel (also the friend endings').
    static Page Root(platform::Element& parent, const std::string& id);
    // The header with its home button "BackButton" at the top left.
    static platform::Button& HomeHeader(platform::Element& root);
};

}  // namespace Scripts::Builder
