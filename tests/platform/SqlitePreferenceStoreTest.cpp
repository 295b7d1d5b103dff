#include "platform/SqlitePreferenceStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <fstream>
#include <memory>
#include <vector>

#include "platform/Log.h"
#include <functional>
#include "tests/platform/TempDir.h"

using platform::SqlitePreferenceStore;
namespace fs = std::filesystem;

namespace {

class SqlitePreferenceStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        previous = platform::Log::SetCapture([this](platform::LogLevel, const std::string& line) { log.push_back(line); });
    }
    void TearDown() override { platform::Log::SetCapture(previous); }

    std::vector<fs::path> DamagedFiles() const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(dir.path()))
            if (entry.path().filename().string().starts_with("prefs.db.damaged-")) found.push_back(entry.path());
        return found;
    }
    static std::string ReadAll(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    TempDir dir;
    fs::path file = dir / "prefs.db";
    std::vector<std::string> log;
    platform::Log::Hook previous;
};

}  // namespace

TEST_F(SqlitePreferenceStoreTest, ReopenKeepsSavedValuesWithTheirTypes) {
    {
        SqlitePreferenceStore store(file);
        ASSERT_TRUE(store.IsPersistent());
        store.SetInt("coins", 1250);
        store.SetFloat("volume", 0.75f);
        store.SetString("language", "tr");
        store.SetString("kelime_İ", std::string("ĞÜŞ\0x", 7));
        store.SetInt("gone", 1);
        store.SetInt("min", INT32_MIN);
        store.SetFloat("tiny", FLT_TRUE_MIN);
        store.SetFloat("negzero", -0.0f);
        store.SetFloat("nan", std::nanf(""));
        store.Save();
        store.DeleteKey("gone");
        store.SetInt("coins", 1300);  // overwrite after a Save
        store.Save();
    }
    SqlitePreferenceStore store(file);
    EXPECT_EQ(store.GetInt("coins"), 1300);
    EXPECT_EQ(store.GetFloat("volume"), 0.75f);
    EXPECT_EQ(store.GetString("language"), "tr");
    EXPECT_EQ(store.GetString("kelime_İ"), std::string("ĞÜŞ\0x", 7));
    EXPECT_FALSE(store.HasKey("gone"));
    EXPECT_EQ(store.GetInt("min"), INT32_MIN);
    EXPECT_EQ(store.GetFloat("tiny"), FLT_TRUE_MIN);
    EXPECT_TRUE(std::signbit(store.GetFloat("negzero", 1.0f)));
    EXPECT_TRUE(std::isnan(store.GetFloat("nan")));
    EXPECT_EQ(store.GetString("coins", "d"), "d");  // still an integer
    EXPECT_TRUE(log.empty());
}

TEST_F(SqlitePreferenceStoreTest, ClosingCommitsAndDeleteAllPersists) {
    {
        SqlitePreferenceStore store(file);
        store.SetInt("a", 1);
        store.SetInt("b", 2);
    }  // no Save: closing commits
    {
        SqlitePreferenceStore store(file);
        EXPECT_EQ(store.GetInt("a"), 1);
        store.DeleteAll();
        store.SetInt("c", 3);
    }
    SqlitePreferenceStore store(file);
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_FALSE(store.HasKey("b"));
    EXPECT_EQ(store.GetInt("c"), 3);
}

// The child writes, saves, writes more (enough to spill uncommitted pages
// into the file itself) and dies without closing anything.
TEST_F(SqlitePreferenceStoreTest, CrashLosesOnlyUnsavedWritesAndLeavesTheFileWhole) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        platform::Log::SetQuiet(true);
        auto* store = new SqlitePreferenceStore(file);
        store->SetInt("saved", 1);
        store->SetString("kept", "yes");
        store->Save();
        store->SetInt("saved", 2);
        store->DeleteKey("kept");
        const std::string big(4096, 'x');
        for (int i = 0; i < 2000; ++i) store->SetString("unsaved" + std::to_string(i), big);
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_GT(fs::file_size(file), 1'000'000u) << "the unsaved writes should have reached the file";

    SqlitePreferenceStore store(file);
    EXPECT_TRUE(store.IsPersistent());
    EXPECT_EQ(store.GetInt("saved"), 1);
    EXPECT_EQ(store.GetString("kept"), "yes");
    EXPECT_FALSE(store.HasKey("unsaved0"));
    EXPECT_FALSE(store.HasKey("unsaved1999"));
    EXPECT_TRUE(DamagedFiles().empty());
    EXPECT_TRUE(log.empty()) << log.front();
    store.SetInt("after", 5);  // and the recovered file takes new writes
    store.Save();
}

TEST_F(SqlitePreferenceStoreTest, DamagedFileIsMovedAsideAndTheStoreStartsFresh) {
    // A valid store to damage in different ways.
    auto makeValid = [&] {
        fs::remove(file);
        SqlitePreferenceStore store(file);
        for (int i = 0; i < 500; ++i) store.SetString("key" + std::to_string(i), std::string(200, 'v'));
    };
    const struct {
        const char* name;
        std::function<void()> damage;
    } cases[] = {
        {"garbage bytes", [&] { std::ofstream(file, std::ios::binary) << std::string(5000, '\x5A'); }},
        {"text file", [&] { std::ofstream(file) << "language=tr\ncoins=100\n"; }},
        {"truncated", [&] {
             makeValid();
             fs::resize_file(file, fs::file_size(file) / 2 + 100);
         }},
        {"header only", [&] {
             makeValid();
             fs::resize_file(file, 60);
         }},
        {"foreign database", [&] {
             fs::remove(file);
             sqlite3* db = nullptr;
             sqlite3_open(file.c_str(), &db);
             sqlite3_exec(db, "CREATE TABLE scores(a, b); INSERT INTO scores VALUES(1, 2);", nullptr, nullptr, nullptr);
             sqlite3_close(db);
         }},
        {"overwritten page", [&] {
             makeValid();
             std::fstream f(file, std::ios::binary | std::ios::in | std::ios::out);
             f.seekp(4096 * 3 + 10);
             f << std::string(3000, '\xFF');
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& old : DamagedFiles()) fs::remove(old);
        c.damage();
        const std::string damagedBytes = ReadAll(file);
        log.clear();
        {
            SqlitePreferenceStore store(file);
            EXPECT_TRUE(store.IsPersistent());
            EXPECT_FALSE(store.HasKey("key1"));
            store.SetInt("fresh", 7);
        }
        const auto moved = DamagedFiles();
        ASSERT_EQ(moved.size(), 1u);
        EXPECT_EQ(ReadAll(moved[0]), damagedBytes);  // kept as it was, for inspection
        ASSERT_EQ(log.size(), 1u);
        EXPECT_NE(log[0].find("damaged"), std::string::npos) << log[0];
        EXPECT_NE(log[0].find(moved[0].filename().string()), std::string::npos) << log[0];
        SqlitePreferenceStore reopened(file);
        EXPECT_EQ(reopened.GetInt("fresh"), 7);
    }
}

TEST_F(SqlitePreferenceStoreTest, EmptyFileIsANewStoreNotDamage) {
    std::ofstream(file).close();
    SqlitePreferenceStore store(file);
    EXPECT_TRUE(store.IsPersistent());
    EXPECT_TRUE(DamagedFiles().empty());
    EXPECT_TRUE(log.empty());
}

TEST_F(SqlitePreferenceStoreTest, FileIsPrivateToTheUser) {
    {
        SqlitePreferenceStore store(file);
        store.SetInt("a", 1);
    }
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
    chmod(file.c_str(), 0644);  // an old file readable by others is tightened
    SqlitePreferenceStore store(file);
    EXPECT_EQ(store.GetInt("a"), 1);
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(SqlitePreferenceStoreTest, UnusablePathKeepsValuesInMemoryAndTouchesNothing) {
    fs::create_directories(file);  // a folder where the file should be
    SqlitePreferenceStore store(file);
    EXPECT_FALSE(store.IsPersistent());
    store.SetInt("a", 3);
    store.Save();
    EXPECT_EQ(store.GetInt("a"), 3);
    EXPECT_TRUE(fs::is_directory(file));
    EXPECT_TRUE(DamagedFiles().empty());
    ASSERT_FALSE(log.empty());
    EXPECT_NE(log[0].find("cannot be used"), std::string::npos) << log[0];
}

TEST_F(SqlitePreferenceStoreTest, SecondInstanceDuringAnOpenTransactionIsNotDamage) {
    SqlitePreferenceStore first(file, 50);
    first.SetInt("a", 1);
    first.Save();
    first.SetInt("a", 2);  // transaction open
    SqlitePreferenceStore second(file, 50);
    EXPECT_EQ(second.GetInt("a"), 1);  // sees only what was committed
    EXPECT_TRUE(DamagedFiles().empty());
    first.Save();
    SqlitePreferenceStore third(file, 50);
    EXPECT_EQ(third.GetInt("a"), 2);
}

TEST_F(SqlitePreferenceStoreTest, WriteThatCouldNotReachTheFileIsWrittenOnTheNextSave) {
    SqlitePreferenceStore first(file, 10);
    first.SetInt("held", 1);  // holds the write lock
    SqlitePreferenceStore second(file, 10);
    second.SetInt("late", 9);  // busy: kept in memory
    EXPECT_EQ(second.GetInt("late"), 9);
    first.Save();  // lock released
    second.Save();
    SqlitePreferenceStore check(file, 10);
    EXPECT_EQ(check.GetInt("late"), 9);
    EXPECT_EQ(check.GetInt("held"), 1);
    ASSERT_FALSE(log.empty());
}

// Integers edited outside the game: a number beyond 32 bits is brought into
// range instead of wrapping, a number written as text is read as that number,
// and text that is no number is skipped; each is logged and the rest loads.
TEST_F(SqlitePreferenceStoreTest, EditedIntegersAreReadInRange) {
    { SqlitePreferenceStore(file).SetInt("untouched", 7); }
    struct Case {
        const char* key;
        const char* value;  // SQL literal
        bool present;
        int32_t expected;
    };
    const Case cases[] = {
        {"coins", "99999999999", true, INT32_MAX},
        {"debt", "-99999999999", true, INT32_MIN},
        {"level", "'3'", true, 3},
        {"negative", "'-4'", true, -4},
        {"huge text", "'123456789012345678901234'", true, INT32_MAX},
        {"words", "'three'", false, 0},
        {"empty", "''", false, 0},
    };
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    for (const auto& c : cases) {
        const std::string sql = std::string("INSERT INTO prefs(key, type, value) VALUES('") + c.key + "', 0, " + c.value + ")";
        ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql;
    }
    sqlite3_close(db);

    SqlitePreferenceStore store(file);
    EXPECT_EQ(store.GetInt("untouched"), 7);
    for (const auto& c : cases) {
        EXPECT_EQ(store.HasKey(c.key), c.present) << c.key;
        EXPECT_EQ(store.GetInt(c.key, -1), c.present ? c.expected : -1) << c.key;
    }
    auto logged = [&](const std::string& part) {
        return std::any_of(log.begin(), log.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; });
    };
    EXPECT_TRUE(logged("coins holds 99999999999"));
    EXPECT_TRUE(logged("level holds its number as text"));
    EXPECT_TRUE(logged("skipped 2 unreadable value(s)"));
}
