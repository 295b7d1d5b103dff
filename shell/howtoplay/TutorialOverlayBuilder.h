#pragma once

namespace platform {
class Element;
}

namespace Scripts::Controller {
class TutorialThis;
}

namespace Scripts::Builder {

// The spotlight overlay over every screen: a dark veil, the explanation on
// its backdrop and the pointing hand, hidden until a button is introduced.
class TutorialOverlayBuilder {
public:
    static constexpr const char* kRootName = "TutorialPanel";
    static Controller::TutorialThis& Build(platform::Element& canvas);
};

}  // namespace Scripts::Builder
