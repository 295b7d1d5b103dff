#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "platform/MemoryPreferenceStore.h"
#include "platform/PreferenceStore.h"
#include "tests/platform/PreferenceStoreContract.h"

using platform::MemoryPreferenceStore;
using platform::PreferenceStore;

INSTANTIATE_TEST_SUITE_P(Memory, PreferenceStoreContract,
                         ::testing::Values(StoreFactory{"memory", [](const std::filesystem::path&) {
                             return std::unique_ptr<PreferenceStore>(new MemoryPreferenceStore());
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
