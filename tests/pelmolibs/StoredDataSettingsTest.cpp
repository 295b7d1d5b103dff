#include "pelmolibs/StoredDataSettings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <unistd.h>

#include "pelmolibs/Crypto.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Settings.h"

using Pelmo::PelmoLibs::Crypto;
using Pelmo::PelmoLibs::StoredDataSettings;

namespace {

constexpr const char* kShippedPhrase = "tKuwRbnZeqXaPy!!mvgc";

// Installs settings of its own as the game's current settings (and, when
// asked, a resource root of its own) and restores both afterwards.
class StoredDataSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() / ("wv-settings-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_ / "Data");
        previousRoot_ = platform::Resources::Root();
        StoredDataSettings::SetPassPhrase(std::nullopt);
    }
    void TearDown() override {
        platform::Settings::SetCurrent(nullptr);
        platform::Resources::SetRoot(previousRoot_);
        StoredDataSettings::SetPassPhrase(std::nullopt);
        platform::Log::SetCapture({});
        std::filesystem::remove_all(dir_);
    }
    void UseSettings(const std::string& text) {
        const auto file = dir_ / "custom.json";
        std::ofstream(file) << text;
        platform::Settings::SetCurrent(std::make_shared<platform::Settings>(platform::Settings::Load(file)));
        StoredDataSettings::SetPassPhrase(std::nullopt);
    }
    // A resource root whose Data/settings.json holds `text`.
    void UseShipped(const std::string& text) {
        std::ofstream(dir_ / "Data" / "settings.json") << text;
        platform::Resources::SetRoot(dir_);
    }

    std::filesystem::path dir_;
    std::filesystem::path previousRoot_;
};

TEST_F(StoredDataSettingsTest, ReadsThePassPhraseFromTheGamesSettings) {
    UseSettings(std::string(R"({"other":1,"storedDataPassPhrase":")") + kShippedPhrase + "\"}");
    EXPECT_EQ(StoredDataSettings::PassPhrase(), kShippedPhrase);
    EXPECT_EQ(Crypto::Encrypt(""), "i+dIG+miZfU=");

    // Another phrase is another key.
    StoredDataSettings::SetPassPhrase("something else");
    EXPECT_NE(Crypto::Encrypt(""), "i+dIG+miZfU=");
}

TEST_F(StoredDataSettingsTest, TheShippedSettingsHoldThePassPhrase) {
    platform::Resources::SetRoot(WORDVEIL_SOURCE_DIR);
    platform::Settings::SetCurrent(std::make_shared<platform::Settings>(
        platform::Settings::Load(std::filesystem::path(WORDVEIL_SOURCE_DIR) / "Data" / "settings.json")));
    EXPECT_EQ(StoredDataSettings::PassPhrase(), kShippedPhrase);
}

// The phrase follows the game's one settings source; settings without it (only a server address, say) keep the key
// of the shipped settings, so the player's stored data stays readable.
TEST_F(StoredDataSettingsTest, SettingsWithoutThePhraseKeepTheShippedKey) {
    UseShipped(R"({"storedDataPassPhrase":"shipped phrase"})");
    UseSettings(R"({"serverType":"test"})");
    EXPECT_EQ(StoredDataSettings::PassPhrase(), "shipped phrase");
    UseSettings(R"({"storedDataPassPhrase":"own phrase"})");
    EXPECT_EQ(StoredDataSettings::PassPhrase(), "own phrase");
}

TEST_F(StoredDataSettingsTest, AMissingSettingRefusesToEncodeAndLogs) {
    std::string logged;
    platform::Log::SetCapture([&](platform::LogLevel, const std::string& line) { logged += line; });
    UseShipped(R"({"other":1})");
    for (const char* settings : {R"({"other":1})", R"({"storedDataPassPhrase":""})", "not json"}) {
        UseSettings(settings);
        EXPECT_THROW(Crypto::Encrypt("x"), std::runtime_error) << settings;
    }
    EXPECT_NE(logged.find("storedDataPassPhrase"), std::string::npos);
}

}  // namespace
