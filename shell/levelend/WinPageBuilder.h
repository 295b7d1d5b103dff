#pragma once

namespace platform {
class Element;
}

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
};

}  // namespace Scripts::Builder
