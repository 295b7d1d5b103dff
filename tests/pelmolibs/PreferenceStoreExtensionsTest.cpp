#include "pelmolibs/PreferenceStoreExtensions.h"

#include <gtest/gtest.h>

#include <memory>

#include "pelmolibs/SafeInt.h"
#include "pelmolibs/SerializationExtensions.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/crypto/CryptoError.h"

using namespace Pelmo::PelmoLibs;

namespace {

enum class StoredKey { PlayedGameCount, Other };
NLOHMANN_JSON_SERIALIZE_ENUM(StoredKey, {{StoredKey::PlayedGameCount, "PlayedGameCount"}, {StoredKey::Other, "Other"}})

enum class UnnamedKey { A };

// Encoded form of the key "PlayedGameCount" (see EncodedValueTest).
const std::string kEncodedPlayedGameCount =
    "SA8HYjkGb1zJ3ktFMV8Gzd8eAyGCRNB2ntUiJLEifbPPY0fl10DVutrMtJe1gYsBMKgL+stpfu4=";

TEST(PreferenceStoreExtensions, StoresOneEncodedValueUnderOneEncodedKey) {
    platform::MemoryPreferenceStore store;
    PreferenceStoreExtensions::SetToPreferenceStore(store, 42, "PlayedGameCount");
    ASSERT_EQ(store.Values().size(), 1u);
    EXPECT_EQ(store.GetString(kEncodedPlayedGameCount), SerializationExtensions::Serialize(42));
    EXPECT_EQ(PreferenceStoreExtensions::GetFromPreferenceStore(store, "PlayedGameCount", 0), 42);

    // Writing again replaces the entry; the enumeration form names the same key.
    PreferenceStoreExtensions::SetToPreferenceStore(store, 43, StoredKey::PlayedGameCount);
    EXPECT_EQ(store.Values().size(), 1u);
    EXPECT_EQ(PreferenceStoreExtensions::GetFromPreferenceStore(store, StoredKey::PlayedGameCount, 0), 43);

    PreferenceStoreExtensions::SetToPreferenceStore(store, "şeker", StoredKey::Other);
    EXPECT_EQ(PreferenceStoreExtensions::GetFromPreferenceStore(store, "Other", ""), "şeker");
}

TEST(PreferenceStoreExtensions, MissingOrEmptyEntriesGiveTheDefaultWithoutWriting) {
    platform::MemoryPreferenceStore store;
    EXPECT_EQ(PreferenceStoreExtensions::GetFromPreferenceStore(store, "never", 7), 7);
    EXPECT_EQ(PreferenceStoreExtensions::GetFromPreferenceStore(store, "never", "none"), "none");
    EXPECT_TRUE(store.Values().empty());

    store.SetString(PreferenceStoreExtensions::EncodedKey("blank"), "");
    EXPECT_EQ(PreferenceStoreExtensions::GetFromPreferenceStore(store, "blank", 5), 5);
}

TEST(PreferenceStoreExtensions, DamagedEntriesThrowAndUnnamedEnumsAreRefused) {
    platform::MemoryPreferenceStore store;
    store.SetString(kEncodedPlayedGameCount, "garbage");
    EXPECT_THROW(PreferenceStoreExtensions::GetFromPreferenceStore(store, "PlayedGameCount", 0), platform::CryptoError);
    EXPECT_THROW(PreferenceStoreExtensions::SetToPreferenceStore(store, 1, UnnamedKey::A), std::invalid_argument);
}

TEST(PreferenceStoreExtensions, TheShortFormsUseTheCurrentStore) {
    auto store = std::make_shared<platform::MemoryPreferenceStore>();
    platform::PreferenceStore::SetCurrent(store);
    PreferenceStoreExtensions::SetToPreferenceStore(SafeInt(12), "PlayedGameCount");
    EXPECT_TRUE(store->HasKey(SerializationExtensions::Serialize("PlayedGameCount")));
    EXPECT_EQ(PreferenceStoreExtensions::GetFromPreferenceStore("PlayedGameCount", SafeInt(0)).Value(), 12);
    EXPECT_EQ(PreferenceStoreExtensions::GetFromPreferenceStore(StoredKey::PlayedGameCount, SafeInt(0)).Value(), 12);
    platform::PreferenceStore::SetCurrent(nullptr);
}

}  // namespace
