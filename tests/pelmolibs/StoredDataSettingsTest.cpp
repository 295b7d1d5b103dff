#include "pelmolibs/StoredDataSettings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "pelmolibs/Crypto.h"
#include "platform/Log.h"

using Pelmo::PelmoLibs::Crypto;
using Pelmo::PelmoLibs::StoredDataSettings;

namespace {

// Points the settings lookup at a file of its own and restores it afterwards.
class StoredDataSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        file_ = std::filesystem::temp_directory_path() / ("wv-settings-" + std::to_string(::getpid()) + ".json");
        ::setenv("WORDVEIL_SETTINGS", file_.c_str(), 1);
        StoredDataSettings::SetPassPhrase(std::nullopt);
    }
    void TearDown() override {
        ::unsetenv("WORDVEIL_SETTINGS");
        StoredDataSettings::SetPassPhrase(std::nullopt);
        platform::Log::SetCapture({});
        std::filesystem::remove(file_);
    }
    void WriteSettings(const std::string& text) { std::ofstream(file_) << text; }

    std::filesystem::path file_;
};

TEST_F(StoredDataSettingsTest, ReadsThePassPhraseFromTheSettingsFile) {
    WriteSettings(R"({"other":1,"storedDataPassPhrase":"tKuwRbnZeqXaPy!!mvgc"})");
    EXPECT_EQ(StoredDataSettings::PassPhrase(), "tKuwRbnZeqXaPy!!mvgc");
    EXPECT_EQ(Crypto::Encrypt(""), "i+dIG+miZfU=");

    // Another phrase is another key.
    StoredDataSettings::SetPassPhrase("something else");
    EXPECT_NE(Crypto::Encrypt(""), "i+dIG+miZfU=");
}

TEST_F(StoredDataSettingsTest, TheShippedSettingsHoldThePassPhrase) {
    ::unsetenv("WORDVEIL_SETTINGS");
    const char* source = std::getenv("WORDVEIL_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    ::setenv("WORDVEIL_SETTINGS", (std::string(source) + "/Data/settings.json").c_str(), 1);
    EXPECT_EQ(StoredDataSettings::PassPhrase(), "tKuwRbnZeqXaPy!!mvgc");
}

TEST_F(StoredDataSettingsTest, AMissingSettingRefusesToEncodeAndLogs) {
    std::string logged;
    platform::Log::SetCapture([&](platform::LogLevel, const std::string& line) { logged += line; });
    for (const char* settings : {R"({"other":1})", R"({"storedDataPassPhrase":""})", "not json"}) {
        WriteSettings(settings);
        EXPECT_THROW(Crypto::Encrypt("x"), std::runtime_error) << settings;
    }
    EXPECT_NE(logged.find("storedDataPassPhrase"), std::string::npos);
}

}  // namespace
