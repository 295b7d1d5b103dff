#include "shell/GameApp.h"

#include <charconv>
#include <string_view>

#include "core/DictionaryManager.h"
#include "pelmolibs/StoredDataSettings.h"
#include "platform/Log.h"
#include "platform/Paths.h"
#include "platform/PreferenceStore.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "platform/tween/TweenManager.h"
#include "platform/Settings.h"
#include "platform/SqlitePreferenceStore.h"

namespace Scripts::Shell {

GameApp::Options GameApp::Parse(int argc, const char* const* argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        auto value = [&](std::string& into) {
            if (i + 1 >= argc) o.error = "missing value after " + std::string(a);
            else into = argv[++i];
        };
        if (a == "--headless") o.headless = true;
        else if (a == "--script") value(o.script);
        else if (a == "--data-dir") value(o.dataDir);
        else if (a == "--settings") value(o.settings);
        else if (a == "--seed") {
            std::string text;
            value(text);
            uint32_t n = 0;
            auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
            if (!o.error.empty()) continue;
            if (ec != std::errc() || end != text.data() + text.size() || text.empty())
                o.error = "--seed takes a whole number from 0 to 4294967295, not " + text;
            else o.seed = n;
        }
        else if (a == "--help" || a == "-h") o.error = "help";
        else if (!a.empty() && a.front() != '-' && o.link.empty()) o.link = std::string(a);
        else o.error = "unknown argument: " + std::string(a);
    }
    return o;
}

std::string GameApp::Usage() {
    return "usage: wordveil [--headless] [--script FILE] [--data-dir DIR] [--settings FILE] [--seed N] [LINK]\n"
           "  --headless       run without a window, reading driver commands (see README)\n"
           "  --script FILE    read driver commands from FILE instead of standard input\n"
           "  --data-dir DIR   keep the player's data in DIR (default $XDG_DATA_HOME/wordveil)\n"
           "  --settings FILE  deployment settings (default $WORDVEIL_SETTINGS, else the game's Data/settings.json)\n"
           "  --seed N         start every random source from N, so a script repeats exactly\n"
           "  LINK             a game link to open (a running game's window plays it)\n";
}

GameApp::GameApp(const Options& options) {
    if (!options.dataDir.empty()) platform::Paths::SetDataDir(options.dataDir);
    std::filesystem::path settingsFile =
        options.settings.empty() ? platform::Settings::DefaultPath() : std::filesystem::path(options.settings);
    platform::Settings::SetCurrent(std::make_shared<platform::Settings>(platform::Settings::Load(settingsFile)));
    // The stored-data key comes from the same settings, resolved now: a game
    // that cannot read its player's data stops here with the reason.
    Pelmo::PelmoLibs::StoredDataSettings::SetPassPhrase(std::nullopt);
    Pelmo::PelmoLibs::StoredDataSettings::PassPhrase();
    platform::Paths::EnsureDirectory(platform::Paths::DataDir());
    platform::PreferenceStore::SetCurrent(
        std::make_shared<platform::SqlitePreferenceStore>(platform::Paths::PreferencesFile()));
    scene_ = std::make_unique<platform::Scene>();
    if (options.seed) SeedRandomSources(*scene_, *options.seed);
    scene_->AddLateStep([] { platform::Resources::Poll(); });
    game_ = Builder::GameSceneBuilder::Build(*scene_);
}

GameApp::~GameApp() {
    Save();
    scene_.reset();
}

void GameApp::SeedRandomSources(platform::Scene& scene, uint32_t seed) {
    platform::Random::Seed(seed);
    // The shakes draw from their own stream; a different start keeps it apart from the game's.
    scene.tweens().random().SetSeed(seed ^ 0x9e3779b9u);
}

void GameApp::WarmUp() {
    for (int i = 0; i < 60; ++i) {
        auto* dict = Manager::DictionaryManager::instance;
        if (dict && dict->loadingDone()) return;
        scene_->Frame();
    }
}

void GameApp::Save() { platform::PreferenceStore::Current().Save(); }

}  // namespace Scripts::Shell
