#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "pelmolibs/SerializationHelper.h"

namespace Pelmo::PelmoLibs {

// SerializationHelper with encryption always on. Texts (literals, views,
// strings) are encoded as strings: Serialize("PlayedGameCount") is the
// encoded key name under which that value is stored.
class SerializationExtensions {
public:
    template <typename T>
    static std::string Serialize(const T& value) {
        using V = StoredValueType<T>;
        return SerializationHelper<V>::Serialize(static_cast<const V&>(value), true);
    }

    // A missing object gives no result. (A C text is a text, not a pointer.)
    template <typename T>
        requires(!std::is_same_v<std::remove_cv_t<T>, char>)
    static std::optional<std::string> Serialize(const T* value) {
        return SerializationHelper<T>::Serialize(value, true);
    }

    template <typename T>
    static T Deserialize(std::optional<std::string_view> data) {
        return SerializationHelper<T>::Deserialize(data, true);
    }
};

}  // namespace Pelmo::PelmoLibs
