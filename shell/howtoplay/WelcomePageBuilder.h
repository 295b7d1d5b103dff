#pragma once

namespace platform {
class Element;
}

namespace Scripts::Manager {
class HowToPlayManager;
}

namespace Scripts::Builder {

// The welcome page of HowToPlayManager: a full-screen sheet over the pages
// with the three example words, the colour legend and the play (or back) button.
class WelcomePageBuilder {
public:
    static constexpr const char* kRootName = "HowToPlayWelcome";
    // Builds the page under `parent`, hidden; its manager goes on `managers`
    // (always shown, so it is created even while the page is hidden).
    static Manager::HowToPlayManager& Build(platform::Element& parent, platform::Element& managers);
};

}  // namespace Scripts::Builder
