#pragma once
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "pelmolibs/Crypto.h"
#include "pelmolibs/GZip.h"
#include "pelmolibs/JsonPopulator.h"
#include "pelmolibs/JsonSerializable.h"
#include "pelmolibs/StoredJsonSerializer.h"

namespace Pelmo::PelmoLibs {

// The type a value is stored as: texts (literals, views) are stored as strings.
template <typename T>
using StoredValueType =
    std::conditional_t<std::is_convertible_v<const T&, std::string_view>, std::string, std::decay_t<T>>;

// JSON text of a value, and the encoded text of that JSON (gzip + Base64,
// Triple-DES + Base64; see Crypto and GZip).
//
// The JSON is compact, keeps members in declared order and checks that
// numbers fit the type they are read into (StoredJson). Strings, numbers, booleans, standard containers and pairs
// work as they are; a game type opts in with PELMO_JSON_TYPE (see
// JsonSerializable.h) or its own to_json/from_json templated on the JSON type.
//
// Decoding failures are not caught here: the caller gets the error of the
// layer that rejected the text (platform::CryptoError for Base64, cipher and
// gzip; nlohmann::json::exception for JSON that does not parse or fit T).
template <typename T>
class SerializationHelper {
public:
    using Json = StoredJson;
    static_assert(std::is_constructible_v<Json, const T&> && nlohmann::detail::has_from_json<Json, T>::value,
                  "declare the type's members with PELMO_JSON_TYPE (pelmolibs/JsonSerializable.h)");

    // How DeserializeInto and CloneObject fill an existing object.
    struct PopulateSettings {
        bool reuseExistingObjects = true;  // fill nested objects in place instead of replacing them
    };

    static const PopulateSettings& populateObjectSettings() {
        static const PopulateSettings settings{};
        return settings;
    }

    static std::string SerializeAsJson(const T& objectToSerialize) { return Json(objectToSerialize).dump(); }

    // Empty or missing input gives no result.
    static std::optional<std::string> CompressAndEncryptData(std::optional<std::string_view> serializedData) {
        if (!serializedData || serializedData->empty()) return std::nullopt;
        return Crypto::Encrypt(*GZip::CompressData(serializedData));
    }

    static std::string Serialize(const T& objectToSerialize, bool encrypt) {
        std::string json = SerializeAsJson(objectToSerialize);
        return encrypt ? *CompressAndEncryptData(json) : json;
    }

    // A missing object gives no result, so nothing gets stored for it.
    static std::optional<std::string> Serialize(const T* objectToSerialize, bool encrypt) {
        if (!objectToSerialize) return std::nullopt;
        return Serialize(*objectToSerialize, encrypt);
    }

    // Throws std::invalid_argument for empty or missing input, and the
    // failing layer's error otherwise (see above).
    static T Deserialize(std::optional<std::string_view> dataToDeserialize, bool decrypt) {
        return Parse(dataToDeserialize, decrypt).template get<T>();
    }

    // Fills `objectToLoadInto` from the text; empty or missing input does nothing.
    static void DeserializeInto(std::optional<std::string_view> dataToDeserialize, T& objectToLoadInto,
                                bool decrypt) {
        if (!dataToDeserialize || dataToDeserialize->empty()) return;
        Fill(objectToLoadInto, Parse(dataToDeserialize, decrypt));
    }

    // Fills `objectToFill` from the JSON of the source, when there is one.
    static void CloneObject(T& objectToFill, const T* objectToBeClonned) {
        if (!objectToBeClonned) return;
        Fill(objectToFill, Json(*objectToBeClonned));
    }

private:
    static Json Parse(std::optional<std::string_view> data, bool decrypt) {
        if (!data || data->empty()) throw std::invalid_argument("dataToDeserialize cannot be null or empty!");
        if (!decrypt) return Json::parse(*data);
        // Empty clear text leaves nothing to decompress; the parser then
        // reports the missing JSON.
        const std::optional<std::string> json = GZip::DecompressData(Crypto::Decrypt(*data));
        return Json::parse(json.value_or(std::string()));
    }

    static void Fill(T& target, const Json& source) {
        Json merged = target;
        JsonPopulator::Populate(merged, source, populateObjectSettings().reuseExistingObjects);
        merged.get_to(target);
    }
};

}  // namespace Pelmo::PelmoLibs
