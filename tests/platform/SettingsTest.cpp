#include "platform/Settings.h"

#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "platform/Log.h"
#include "platform/Resources.h"
#include "tests/platform/ScopedEnv.h"
#include "tests/platform/TempDir.h"

using platform::Settings;

namespace {
class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        previous = platform::Log::SetCapture([this](platform::LogLevel, const std::string& l) { log.push_back(l); });
    }
    void TearDown() override { platform::Log::SetCapture(previous); }
    TempDir dir;
    std::vector<std::string> log;
    platform::Log::Hook previous;
};

constexpr const char* kSample = R"({
  "serverType": "local",
  "backend": {"host": "127.0.0.1", "port": 7350, "ssl": false, "timeouts": {"connect": 2.5}},
  "ads": {"rewardedId": "house-rewarded", "enabled": true},
  "deepLink.domain": "links.example.test",
  "big": 18446744073709551615,
  "list": [1, 2, 3]
})";
}  // namespace

TEST_F(SettingsTest, ReadsTypedAndNestedValues) {
    const Settings s = Settings::Load(dir.Write("settings.json", kSample));
    EXPECT_EQ(s.String("serverType"), "local");
    EXPECT_EQ(s.String("backend.host"), "127.0.0.1");
    EXPECT_EQ(s.Int("backend.port"), 7350);
    EXPECT_FALSE(s.Bool("backend.ssl", true));
    EXPECT_TRUE(s.Bool("ads.enabled"));
    EXPECT_DOUBLE_EQ(s.Number("backend.timeouts.connect"), 2.5);
    EXPECT_DOUBLE_EQ(s.Number("backend.port"), 7350.0);
    EXPECT_EQ(s.String("deepLink.domain"), "links.example.test");  // a key with a dot in it
    EXPECT_EQ(s.Object("ads")["rewardedId"], "house-rewarded");
    EXPECT_EQ(s.Object("list").size(), 3u);
    EXPECT_TRUE(s.Object("nothing").is_null());
    EXPECT_TRUE(log.empty());
}

TEST_F(SettingsTest, MissingOrMistypedValuesGiveDefaults) {
    const Settings s = Settings::Load(dir.Write("settings.json", kSample));
    const struct {
        const char* key;
    } keys[] = {{"absent"}, {"backend.absent"}, {"backend.host.deeper"}, {"serverType.x"}, {""}, {"."}, {"backend."}};
    for (const auto& k : keys) {
        EXPECT_EQ(s.String(k.key, "d"), "d") << k.key;
        EXPECT_EQ(s.Int(k.key, -1), -1) << k.key;
    }
    EXPECT_EQ(s.String("backend.port", "d"), "d");  // a number is not a string
    EXPECT_EQ(s.Int("backend.host", 5), 5);
    EXPECT_EQ(s.Int("backend.timeouts.connect", 5), 5);  // not an integer
    EXPECT_EQ(s.Int("big", 5), 5);                       // does not fit
    EXPECT_TRUE(s.Bool("serverType", true));
}

TEST_F(SettingsTest, BadFilesAreLoggedAndGiveDefaults) {
    const struct {
        const char* name;
        const char* content;  // nullptr: no file at all
    } cases[] = {{"missing", nullptr}, {"not json", "{\"a\": 1,"}, {"not an object", "[1, 2]"}, {"empty", ""}};
    for (const auto& c : cases) {
        log.clear();
        const auto file = c.content ? dir.Write("s.json", c.content) : dir / "absent.json";
        const Settings s = Settings::Load(file);
        EXPECT_EQ(s.Int("a", 9), 9) << c.name;
        ASSERT_EQ(log.size(), 1u) << c.name;
        EXPECT_NE(log[0].find(file.string()), std::string::npos) << log[0];
    }
}

TEST_F(SettingsTest, DefaultPathPrefersArgumentThenEnvironmentThenResourceRoot) {
    const char* withFlag[] = {"wordveil", "--headless", "--settings", "/tmp/a.json"};
    const char* withEquals[] = {"wordveil", "--settings=/tmp/b.json"};
    const char* dangling[] = {"wordveil", "--settings"};
    {
        ScopedEnv env("WORDVEIL_SETTINGS", "/tmp/env.json");
        EXPECT_EQ(Settings::DefaultPath(4, withFlag), "/tmp/a.json");
        EXPECT_EQ(Settings::DefaultPath(2, withEquals), "/tmp/b.json");
        EXPECT_EQ(Settings::DefaultPath(2, dangling), "/tmp/env.json");
        EXPECT_EQ(Settings::DefaultPath(), "/tmp/env.json");
    }
    ScopedEnv env("WORDVEIL_SETTINGS", nullptr);
    EXPECT_EQ(Settings::DefaultPath(), platform::Resources::Root() / "Data" / "settings.json");
}

TEST_F(SettingsTest, CurrentLoadsTheShippedFileAndCanBeReplaced) {
    ScopedEnv env("WORDVEIL_SETTINGS", dir.Write("current.json", R"({"appId": "test.app"})").c_str());
    Settings::SetCurrent(nullptr);
    EXPECT_EQ(Settings::Current().String("appId"), "test.app");
    Settings::SetCurrent(std::make_shared<const Settings>(nlohmann::json{{"appId", "other"}}));
    EXPECT_EQ(Settings::Current().String("appId"), "other");
    Settings::SetCurrent(nullptr);
}

TEST(ShippedSettings, IsAJsonObject) {
    // The file other parts of the game add their keys to must stay loadable.
    std::vector<std::string> log;
    auto previous = platform::Log::SetCapture([&](platform::LogLevel, const std::string& l) { log.push_back(l); });
    Settings::Load(std::filesystem::path(WORDVEIL_SOURCE_DIR) / "Data" / "settings.json");
    platform::Log::SetCapture(previous);
    EXPECT_TRUE(log.empty()) << log.front();
}

TEST(ShippedSettings, NamesEachSettingOnce) {
    // A dotted key at the top ("share.hashtags") is read before the nested value of
    // the same name, which would then never be read: each setting has one spelling.
    std::ifstream in(std::filesystem::path(WORDVEIL_SOURCE_DIR) / "Data" / "settings.json");
    const auto root = nlohmann::json::parse(in);
    for (const auto& [key, value] : root.items()) {
        if (key.find('.') == std::string::npos) continue;
        const nlohmann::json* node = &root;
        std::string rest = key;
        bool nested = true;
        while (nested && !rest.empty()) {
            const auto dot = rest.find('.');
            const std::string part = rest.substr(0, dot);
            rest = dot == std::string::npos ? "" : rest.substr(dot + 1);
            nested = node->is_object() && node->contains(part);
            if (nested) node = &(*node)[part];
        }
        EXPECT_FALSE(nested) << "\"" << key << "\" is also given nested";
    }
}
