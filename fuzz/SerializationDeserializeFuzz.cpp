// SerializationHelper<T>::Deserialize on arbitrary input, for the kinds of
// values the game stores. The first byte picks the type and the form:
//   bit 0-2: the value type; bit 3: the rest is an encoded text (decrypt on)
//   rather than JSON; bit 4: the rest is JSON that is first encoded, so the
//   JSON parser is reached through every layer.
// Failures must be the layers' own errors; nothing else may escape.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "pelmolibs/JsonSerializable.h"
#include "pelmolibs/SafeBool.h"
#include "pelmolibs/SafeInt.h"
#include "pelmolibs/SafeLong.h"
#include "pelmolibs/SerializationHelper.h"
#include "pelmolibs/StoredDataSettings.h"
#include "platform/Log.h"
#include "platform/crypto/CryptoError.h"

namespace {

struct Inner {
    int x = 0;
    std::vector<std::string> names;
    PELMO_JSON_TYPE(Inner, x, names)
};
struct Record {
    int count = 0;
    bool flag = false;
    std::string text;
    Inner inner;
    PELMO_JSON_TYPE(Record, count, flag, text, inner)
};

template <typename T>
void Decode(const std::string& text, bool decrypt, bool reencode) {
    using Helper = Pelmo::PelmoLibs::SerializationHelper<T>;
    try {
        if (reencode) {
            const auto encoded = Helper::CompressAndEncryptData(text);
            if (!encoded) return;
            Helper::Deserialize(*encoded, true);
        } else {
            T value = Helper::Deserialize(text, decrypt);
            // What decoded must encode and decode again to the same JSON.
            const std::string json = Helper::SerializeAsJson(value);
            if (Helper::SerializeAsJson(Helper::Deserialize(Helper::Serialize(value, true), true)) != json)
                std::abort();
            Helper::DeserializeInto(text, value, decrypt);
        }
    } catch (const platform::CryptoError&) {
    } catch (const nlohmann::json::exception&) {
    } catch (const std::invalid_argument&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    platform::Log::SetQuiet(true);
    if (!Pelmo::PelmoLibs::StoredDataSettings::ReadPassPhraseFromSettings())
        Pelmo::PelmoLibs::StoredDataSettings::SetPassPhrase("fuzzing pass phrase");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    const bool decrypt = data[0] & 8;
    const bool reencode = data[0] & 16;
    switch (data[0] & 7) {
    case 0: Decode<std::string>(text, decrypt, reencode); break;
    case 1: Decode<int>(text, decrypt, reencode); break;
    case 2: Decode<Pelmo::PelmoLibs::SafeInt>(text, decrypt, reencode); break;
    case 3: Decode<Pelmo::PelmoLibs::SafeLong>(text, decrypt, reencode); break;
    case 4: Decode<Pelmo::PelmoLibs::SafeBool>(text, decrypt, reencode); break;
    case 5: Decode<std::pair<int, int>>(text, decrypt, reencode); break;
    case 6: Decode<std::vector<int>>(text, decrypt, reencode); break;
    default: Decode<Record>(text, decrypt, reencode); break;
    }
    return 0;
}
