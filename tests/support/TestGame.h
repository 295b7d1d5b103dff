#pragma once
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "FakeServices.h"
#include "platform/Log.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/Scene.h"
#include "shell/GameSceneBuilder.h"
#include "shell/HeadlessDriver.h"

namespace testing_support {

// The whole game scene, headless: an in-memory store (or a given one), the
// shipped Data/ of the source tree, a manual 60 fps clock and captured log lines.
class TestGame {
public:
    struct Options {
        std::string language = "en";
        std::shared_ptr<platform::PreferenceStore> store;  // default: a fresh in-memory store
        std::shared_ptr<FakeServices> services;            // default: fresh fakes, platform services available
        // Connectivity and backend: offline fakes unless a test installed its own
        // (then set this false), so no test talks to a server running here.
        bool fakeOnline = true;
        // The house banner at the bottom, as a player sees it by default (the
        // pages make room above it); the fake ad network stays in charge of
        // the ads themselves. WORDVEIL_TEST_BANNER=1 turns it on for a whole run.
        bool banner = BannerFromEnvironment();
        // Fresh fakes with the default house ads in place of the test ad
        // network (their banner shows, as for every player), or with the
        // test network when `houseAds` is false.
        static Options WithHouseAds(bool houseAds = true) {
            Options options;
            options.services = std::make_shared<FakeServices>();
            if (houseAds) options.services->ads = nullptr;
            return options;
        }
    };
    static bool BannerFromEnvironment();
    TestGame();
    explicit TestGame(Options options);
    ~TestGame();

    platform::Scene& scene() { return *scene_; }
    platform::PreferenceStore& store() { return *store_; }
    FakeServices& services() { return *services_; }
    const Scripts::Builder::GameSceneBuilder::Game& game() const { return game_; }

    // Replaces the accepted words (comma or line separated) of the current language.
    void UseWords(const std::string& list);
    // Starts a regular level with this hidden word and waits until row 0 takes letters.
    void Start(const std::u16string& answer);
    // Driver commands ("key A", "type CRANE", "state", ...); returns what they printed.
    std::string Run(const std::string& commands);
    nlohmann::json State();
    // Types the letters one frame apart, then presses Enter.
    void Guess(const std::u16string& word);
    void Advance(float seconds) { scene_->Advance(seconds); }

    const std::vector<std::string>& logs() const { return logs_; }
    bool Logged(const std::string& line) const;

private:
    std::shared_ptr<platform::PreferenceStore> store_;
    std::shared_ptr<FakeServices> services_;
    std::unique_ptr<platform::Scene> scene_;
    Scripts::Builder::GameSceneBuilder::Game game_;
    std::ostringstream out_;
    std::unique_ptr<Scripts::Shell::HeadlessDriver> driver_;
    std::vector<std::string> logs_;
    platform::Log::Hook previousHook_;
    bool fakeOnline_ = false;
};

}  // namespace testing_support
