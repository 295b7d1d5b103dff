#include "platform/Paths.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <vector>

#include "platform/Log.h"
#include "platform/services/DesktopShareSheet.h"
#include "tests/platform/ScopedEnv.h"
#include "tests/platform/TempDir.h"

using platform::Paths;
namespace fs = std::filesystem;

namespace {
fs::perms Mode(const fs::path& p) { return fs::status(p).permissions() & fs::perms::all; }

class PathsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Paths::SetDataDir({});
        Paths::SetCacheDir({});
    }
    void TearDown() override {
        Paths::SetDataDir({});
        Paths::SetCacheDir({});
    }
    TempDir dir;
};
}  // namespace

TEST_F(PathsTest, FollowsXdgVariablesAndCreatesPrivateDirectories) {
    ScopedEnv data("XDG_DATA_HOME", (dir / "xdg-data").c_str());
    ScopedEnv cache("XDG_CACHE_HOME", (dir / "xdg-cache").c_str());
    EXPECT_EQ(Paths::DataDir(), dir / "xdg-data/wordveil");
    EXPECT_EQ(Paths::CacheDir(), dir / "xdg-cache/wordveil");
    EXPECT_EQ(Paths::PreferencesFile(), dir / "xdg-data/wordveil/prefs.db");
    for (const char* made : {"xdg-data", "xdg-data/wordveil", "xdg-cache/wordveil"}) {
        ASSERT_TRUE(fs::is_directory(dir / made)) << made;
        EXPECT_EQ(Mode(dir / made), fs::perms::owner_all) << made;
    }
}

TEST_F(PathsTest, FallsBackToHomeWhenXdgIsUnsetOrRelative) {
    ScopedEnv home("HOME", dir.path().c_str());
    ScopedEnv data("XDG_DATA_HOME", nullptr);
    ScopedEnv cache("XDG_CACHE_HOME", "relative/cache");  // relative values are ignored
    EXPECT_EQ(Paths::DataDir(), dir / ".local/share/wordveil");
    EXPECT_EQ(Paths::CacheDir(), dir / ".cache/wordveil");
    EXPECT_TRUE(fs::is_directory(dir / ".local/share/wordveil"));
}

TEST_F(PathsTest, DataDirArgumentWins) {
    ScopedEnv data("XDG_DATA_HOME", (dir / "xdg").c_str());
    const std::string target = (dir / "chosen").string();
    const char* args[] = {"wordveil", "--headless", "--data-dir", target.c_str()};
    Paths::ApplyArguments(4, args);
    EXPECT_EQ(Paths::DataDir(), dir / "chosen");
    const std::string other = "--data-dir=" + (dir / "other").string();
    const char* equals[] = {"wordveil", other.c_str()};
    Paths::ApplyArguments(2, equals);
    EXPECT_EQ(Paths::DataDir(), dir / "other");
    EXPECT_EQ(Mode(dir / "other"), fs::perms::owner_all);
    EXPECT_FALSE(fs::exists(dir / "xdg"));
}

// A run given a data directory writes nothing outside it: its cache (the
// share pictures) and the pictures it saves for the player go under it too.
TEST_F(PathsTest, AGivenDataDirHoldsTheCacheAndSavedPicturesToo) {
    ScopedEnv cache("XDG_CACHE_HOME", (dir / "xdg-cache").c_str());
    ScopedEnv pictures("XDG_PICTURES_DIR", (dir / "xdg-pictures").c_str());
    struct Case {
        const char* name;
        const char* dataDir;   // given with --data-dir, or none
        const char* cacheDir;  // set by a test or a headless run, or none
        fs::path cache, saved;
    } cases[] = {
        {"nothing given", nullptr, nullptr, dir / "xdg-cache/wordveil", dir / "xdg-pictures"},
        {"a data dir", "run", nullptr, dir / "run/cache", dir / "run/Pictures"},
        {"a data dir and a cache dir", "run", "scratch", dir / "scratch", dir / "run/Pictures"},
    };
    for (const auto& c : cases) {
        Paths::SetDataDir(c.dataDir ? dir / c.dataDir : fs::path());
        Paths::SetCacheDir(c.cacheDir ? dir / c.cacheDir : fs::path());
        EXPECT_EQ(Paths::DataDirGiven(), c.dataDir != nullptr) << c.name;
        EXPECT_EQ(Paths::CacheDir(), c.cache) << c.name;
        EXPECT_TRUE(fs::is_directory(c.cache)) << c.name;
        EXPECT_EQ(platform::UserPicturesFolder(), c.saved) << c.name;
    }
}

TEST_F(PathsTest, ExistingDirectoryIsLeftAsItIs) {
    fs::create_directories(dir / "mine");
    fs::permissions(dir / "mine", fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
    Paths::SetDataDir(dir / "mine");
    EXPECT_EQ(Paths::DataDir(), dir / "mine");
    EXPECT_EQ(Mode(dir / "mine"), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
}

TEST_F(PathsTest, AFileInTheWayIsReported) {
    dir.Write("blocked", "x");
    std::vector<std::string> log;
    auto previous = platform::Log::SetCapture([&](platform::LogLevel, const std::string& l) { log.push_back(l); });
    EXPECT_FALSE(Paths::EnsureDirectory(dir / "blocked/wordveil"));
    EXPECT_FALSE(Paths::EnsureDirectory(dir / "blocked"));
    platform::Log::SetCapture(previous);
    ASSERT_EQ(log.size(), 2u);
    EXPECT_NE(log[0].find("blocked"), std::string::npos) << log[0];
}
