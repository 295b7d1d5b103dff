#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "shell/GameSceneBuilder.h"

namespace platform {
class Scene;
}

namespace Scripts::Shell {

// The program around the scene: arguments, settings, the player's store and
// the scene itself.
class GameApp {
public:
    struct Options {
        bool headless = false;
        std::string script;   // --script FILE (headless)
        std::string dataDir;  // --data-dir DIR
        std::string settings; // --settings FILE
        std::string link;     // LINK: a game link to open
        std::optional<uint32_t> seed;  // --seed N: every random source starts from N
        std::string error;    // a bad command line
    };
    static Options Parse(int argc, const char* const* argv);
    static std::string Usage();
    // Seeds the game's shared random numbers and the scene's tween shakes, so
    // a headless script repeats exactly.
    static void SeedRandomSources(platform::Scene& scene, uint32_t seed);

    explicit GameApp(const Options& options);
    ~GameApp();

    platform::Scene& scene() { return *scene_; }
    const Builder::GameSceneBuilder::Game& game() const { return game_; }
    // Runs frames until the first word lists are in (at most a second).
    void WarmUp();
    // Flushes the player's store.
    void Save();

private:
    std::unique_ptr<platform::Scene> scene_;
    Builder::GameSceneBuilder::Game game_;
};

}  // namespace Scripts::Shell
