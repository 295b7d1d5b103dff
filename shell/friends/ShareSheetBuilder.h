#pragma once

namespace platform {
class Element;
}

namespace Scripts::Controller {
class ShareSheetPanel;
}

namespace Scripts::Builder {

// Lays out the in-game share sheet "ShareSheet" on top of everything under
// `canvas` and installs it as the desktop sheet; it starts hidden.
class ShareSheetBuilder {
public:
    static Controller::ShareSheetPanel& Build(platform::Element& canvas);
};

}  // namespace Scripts::Builder
