#pragma once
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "pelmolibs/SerializationHelper.h"
#include "platform/PreferenceStore.h"

namespace Pelmo::PelmoLibs {

// One encoded value under one encoded key: the value is stored as the string
// SerializationHelper<T>::Serialize(value, true) under the key
// SerializationHelper<std::string>::Serialize(key, true). Neither operation
// flushes the store; callers Save() when they need to.
//
// Each operation works on a given store or on platform::PreferenceStore::Current().
// The enumeration-key forms use the member's name, which the enumeration
// declares with NLOHMANN_JSON_SERIALIZE_ENUM.
class PreferenceStoreExtensions {
public:
    // The preference key under which `key` is stored.
    static std::string EncodedKey(std::string_view key) {
        return SerializationHelper<std::string>::Serialize(std::string(key), true);
    }

    template <typename T>
    static void SetToPreferenceStore(platform::PreferenceStore& store, const T& value, std::string_view key) {
        using V = StoredValueType<T>;
        store.SetString(EncodedKey(key), SerializationHelper<V>::Serialize(static_cast<const V&>(value), true));
    }

    template <typename T>
    static void SetToPreferenceStore(const T& value, std::string_view key) {
        SetToPreferenceStore(platform::PreferenceStore::Current(), value, key);
    }

    template <typename T, typename E>
        requires std::is_enum_v<E>
    static void SetToPreferenceStore(platform::PreferenceStore& store, const T& value, E key) {
        SetToPreferenceStore(store, value, EnumName(key));
    }

    template <typename T, typename E>
        requires std::is_enum_v<E>
    static void SetToPreferenceStore(const T& value, E key) {
        SetToPreferenceStore(platform::PreferenceStore::Current(), value, EnumName(key));
    }

    // A key never written, or holding an empty string, gives defaultValue and
    // leaves the store as it is. A stored text that does not decode throws the
    // failing layer's error (see SerializationHelper).
    template <typename T>
    static StoredValueType<T> GetFromPreferenceStore(const platform::PreferenceStore& store, std::string_view key,
                                                     const T& defaultValue) {
        using V = StoredValueType<T>;
        const std::string encodedKey = EncodedKey(key);
        if (!store.HasKey(encodedKey)) return V(defaultValue);
        const std::string stored = store.GetString(encodedKey);
        if (stored.empty()) return V(defaultValue);
        return SerializationHelper<V>::Deserialize(stored, true);
    }

    template <typename T>
    static StoredValueType<T> GetFromPreferenceStore(std::string_view key, const T& defaultValue) {
        return GetFromPreferenceStore(platform::PreferenceStore::Current(), key, defaultValue);
    }

    template <typename T, typename E>
        requires std::is_enum_v<E>
    static StoredValueType<T> GetFromPreferenceStore(const platform::PreferenceStore& store, E key,
                                                     const T& defaultValue) {
        return GetFromPreferenceStore(store, EnumName(key), defaultValue);
    }

    template <typename T, typename E>
        requires std::is_enum_v<E>
    static StoredValueType<T> GetFromPreferenceStore(E key, const T& defaultValue) {
        return GetFromPreferenceStore(platform::PreferenceStore::Current(), EnumName(key), defaultValue);
    }

private:
    template <typename E>
    static std::string EnumName(E key) {
        const StoredJson name = key;
        if (!name.is_string())
            throw std::invalid_argument("enumeration key has no name (declare it with NLOHMANN_JSON_SERIALIZE_ENUM)");
        return name.get<std::string>();
    }
};

}  // namespace Pelmo::PelmoLibs
