#pragma once

namespace platform {
class Element;
class Scene;
}  // namespace platform

namespace Scripts::Shell {

// How the game opens, in the window and in the headless driver alike: the
// splash over the main page; when it ends, a first start on this install
// shows the welcome page, whose play button starts the game.
class AppStart {
public:
    static void Begin(platform::Element& canvas);
    // Ends the opening at once, without the welcome page (the driver's
    // shortcuts straight into a level).
    static void Skip(platform::Scene& scene);
    // After a shortcut opened its page: the page changes' animations jump to
    // their end, so the next frame shows that page as if it had been there all along.
    static void Settle(platform::Scene& scene);
};

}  // namespace Scripts::Shell
