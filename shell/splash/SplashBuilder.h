#pragma once
#include <functional>
#include <string>

namespace platform {
class Element;
}

namespace Scripts::Controller {
class SplashScript;
}

namespace Scripts::Builder {

// The splash over the whole canvas (above every page and popup). When its
// wait is over it removes itself and the game below shows; a language a
// first start picks is applied to the running game.
class SplashBuilder {
public:
    // `deviceLanguage`: the device's two-letter language (empty: the device culture's).
    static Controller::SplashScript& Build(platform::Element& canvas,
                                           std::function<std::string()> deviceLanguage = {});
};

}  // namespace Scripts::Builder
