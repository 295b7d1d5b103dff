// Behaviour every PreferenceStore shares, run against each implementation.
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/MemoryPreferenceStore.h"
#include "platform/PreferenceStore.h"
#include "platform/SqlitePreferenceStore.h"
#include "tests/platform/TempDir.h"

using platform::MemoryPreferenceStore;
using platform::PreferenceStore;
using platform::SqlitePreferenceStore;

struct StoreFactory {
    std::string name;
    std::function<std::unique_ptr<platform::PreferenceStore>(const std::filesystem::path& dir)> make;
};

class PreferenceStoreContract : public ::testing::TestWithParam<StoreFactory> {
protected:
    void SetUp() override { store = GetParam().make(dir.path()); }
    TempDir dir;
    std::unique_ptr<platform::PreferenceStore> store;
};

inline void PrintTo(const StoreFactory& f, std::ostream* os) { *os << f.name; }

TEST_P(PreferenceStoreContract, MissingKeysGiveTheDefault) {
    EXPECT_EQ(store->GetInt("none"), 0);
    EXPECT_EQ(store->GetInt("none", -7), -7);
    EXPECT_EQ(store->GetFloat("none", 1.5f), 1.5f);
    EXPECT_EQ(store->GetString("none", "dflt"), "dflt");
    EXPECT_FALSE(store->HasKey("none"));
}

TEST_P(PreferenceStoreContract, ValuesKeepTheirType) {
    store->SetInt("i", INT32_MIN);
    store->SetFloat("f", 0.1f);
    store->SetString("s", "42");
    EXPECT_EQ(store->GetInt("i", 1), INT32_MIN);
    EXPECT_EQ(store->GetFloat("f"), 0.1f);
    EXPECT_EQ(store->GetString("s"), "42");
    // read as another type: the default, never a conversion
    EXPECT_EQ(store->GetString("i", "d"), "d");
    EXPECT_EQ(store->GetFloat("i", 9.0f), 9.0f);
    EXPECT_EQ(store->GetInt("f", 5), 5);
    EXPECT_EQ(store->GetInt("s", 5), 5);
    // a new write replaces the value and its type
    store->SetString("i", "now text");
    EXPECT_EQ(store->GetInt("i", 1), 1);
    EXPECT_EQ(store->GetString("i"), "now text");
}

TEST_P(PreferenceStoreContract, DeleteKeyAndDeleteAll) {
    store->SetInt("a", 1);
    store->SetString("b", "x");
    store->SetFloat("c", 2.0f);
    store->DeleteKey("a");
    store->DeleteKey("never there");
    EXPECT_FALSE(store->HasKey("a"));
    EXPECT_EQ(store->GetInt("a", -1), -1);
    EXPECT_TRUE(store->HasKey("b"));
    store->DeleteAll();
    EXPECT_FALSE(store->HasKey("b"));
    EXPECT_FALSE(store->HasKey("c"));
    store->SetInt("a", 4);  // usable after DeleteAll
    EXPECT_EQ(store->GetInt("a"), 4);
}

TEST_P(PreferenceStoreContract, UnicodeAndUnusualKeysAndValues) {
    const std::string key = "dil_İı_ß_😀";
    const std::string value = "ÇĞİÖŞÜ çğıöşü — 😀\n\t\"'; DROP TABLE prefs; --";
    store->SetString(key, value);
    store->SetString("", "empty key");
    store->SetString("empty value", "");
    store->SetString("nul", std::string("a\0b", 3));
    EXPECT_EQ(store->GetString(key), value);
    EXPECT_EQ(store->GetString(""), "empty key");
    EXPECT_TRUE(store->HasKey("empty value"));
    EXPECT_EQ(store->GetString("empty value", "d"), "");
    EXPECT_EQ(store->GetString("nul"), std::string("a\0b", 3));
}

TEST_P(PreferenceStoreContract, ExtremeNumbers) {
    store->SetInt("max", INT32_MAX);
    store->SetFloat("big", FLT_MAX);
    store->SetFloat("tiny", FLT_TRUE_MIN);
    store->SetFloat("neg", -0.0f);
    EXPECT_EQ(store->GetInt("max"), INT32_MAX);
    EXPECT_EQ(store->GetFloat("big"), FLT_MAX);
    EXPECT_EQ(store->GetFloat("tiny"), FLT_TRUE_MIN);
    EXPECT_TRUE(std::signbit(store->GetFloat("neg", 1.0f)));
}

INSTANTIATE_TEST_SUITE_P(AllStores, PreferenceStoreContract,
                         ::testing::Values(StoreFactory{"memory",
                                                        [](const std::filesystem::path&) {
                                                            return std::unique_ptr<PreferenceStore>(
                                                                new MemoryPreferenceStore());
                                                        }},
                                           StoreFactory{"sqlite",
                                                        [](const std::filesystem::path& dir) {
                                                            return std::unique_ptr<PreferenceStore>(
                                                                new SqlitePreferenceStore(dir / "prefs.db"));
                                                        }}),
                         [](const auto& info) { return info.param.name; });

TEST(PreferenceStoreCurrent, DefaultsToAnInMemoryStoreAndCanBeReplaced) {
    PreferenceStore::SetCurrent(nullptr);
    PreferenceStore::Current().SetInt("k", 3);
    EXPECT_EQ(PreferenceStore::Current().GetInt("k"), 3);

    auto installed = std::make_shared<MemoryPreferenceStore>();
    installed->SetString("who", "installed");
    PreferenceStore::SetCurrent(installed);
    EXPECT_EQ(&PreferenceStore::Current(), installed.get());
    EXPECT_EQ(PreferenceStore::Current().GetString("who"), "installed");
    EXPECT_FALSE(PreferenceStore::Current().HasKey("k"));

    PreferenceStore::SetCurrent(nullptr);  // back to a fresh in-memory store
    EXPECT_NE(&PreferenceStore::Current(), installed.get());
    EXPECT_FALSE(PreferenceStore::Current().HasKey("who"));
}
