// Encoded texts pinned with values computed by Python (zlib, base64, hashlib)
// and the openssl command line; the commands are in vectors/README.md.
#include <gtest/gtest.h>

#include <climits>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "pelmolibs/Crypto.h"
#include "pelmolibs/GZip.h"
#include "pelmolibs/SerializationExtensions.h"
#include "platform/crypto/Base64.h"
#include "platform/crypto/CryptoError.h"

using namespace Pelmo::PelmoLibs;
using platform::CryptoError;

namespace {

struct Vector {
    std::string json, gzipLayer, encoded;
};

const Vector kVectors[] = {
    {R"("PlayedGameCount")", "H4sIAAAAAAAAA1MKyEmsTE1xT8xNdc4vzStRAgCoHYY3EQAAAA==",
     "SA8HYjkGb1zJ3ktFMV8Gzd8eAyGCRNB2ntUiJLEifbPPY0fl10DVutrMtJe1gYsBMKgL+stpfu4="},
    {"42", "H4sIAAAAAAAAAzMxAgCIsCQyAgAAAA==", "SA8HYjkGb1yi5m0qpfXBanb7CtezQM7loOJ+cCCm/W6L50gb6aJl9Q=="},
    {"\"çğışöü İ\"", "H4sIAAAAAAAAA1M6vPzI/CMbj84/vO3wHoUjG5QAKjvoaREAAAA=",
     "SA8HYjkGb1wT7U9X9LqRQbprl8x/BAMKzXE4G/nzxYyUt5CJ1ydz+b1qsXDJM5JGaMwZQ804MXw="},
    {"[3,7]", "H4sIAAAAAAAAA4s21jGPBQBxbPXfBQAAAA==", "SA8HYjkGb1zbBgBZUqBYgiId8gRAqHKNMIx/BvQQBMAwqAv6y2l+7g=="},
    {"true", "H4sIAAAAAAAAAyspKk0FAI1M/P0EAAAA", "SA8HYjkGb1wbTE0MeyXNq+O4OQQ4iFSMzEL0sBoH2fSL50gb6aJl9Q=="},
};

TEST(EncodedValue, EveryLayerMatchesTheIndependentVectors) {
    for (const auto& v : kVectors) {
        EXPECT_EQ(GZip::CompressData(v.json), v.gzipLayer) << v.json;
        EXPECT_EQ(Crypto::Encrypt(v.gzipLayer), v.encoded) << v.json;
        EXPECT_EQ(SerializationHelper<std::string>::CompressAndEncryptData(v.json), v.encoded) << v.json;
        EXPECT_EQ(Crypto::Decrypt(v.encoded), v.gzipLayer) << v.json;
        EXPECT_EQ(GZip::DecompressData(v.gzipLayer), v.json) << v.json;
    }
}

TEST(EncodedValue, TypedValuesEncodeToTheVectors) {
    EXPECT_EQ(SerializationExtensions::Serialize("PlayedGameCount"), kVectors[0].encoded);
    EXPECT_EQ(SerializationExtensions::Serialize(std::string("PlayedGameCount")), kVectors[0].encoded);
    EXPECT_EQ(SerializationExtensions::Serialize(42), kVectors[1].encoded);
    EXPECT_EQ(SerializationExtensions::Serialize("çğışöü İ"), kVectors[2].encoded);
    EXPECT_EQ(SerializationExtensions::Serialize(std::pair<int, int>{3, 7}), kVectors[3].encoded);
    EXPECT_EQ(SerializationExtensions::Serialize(true), kVectors[4].encoded);

    EXPECT_EQ(SerializationExtensions::Deserialize<std::string>(kVectors[0].encoded), "PlayedGameCount");
    EXPECT_EQ(SerializationExtensions::Deserialize<int>(kVectors[1].encoded), 42);
    EXPECT_EQ((SerializationExtensions::Deserialize<std::pair<int, int>>(kVectors[3].encoded)), std::make_pair(3, 7));
}

TEST(EncodedValue, TextsRoundTripAsUtf8WithJsonEscapes) {
    struct Case {
        std::string text, json;
    };
    const Case cases[] = {
        {"", R"("")"},
        {"şeker ĞÜŞİÖÇ ı", "\"şeker ĞÜŞİÖÇ ı\""},  // non-ASCII letters stay UTF-8
        {"日本 🙂", "\"日本 🙂\""},
        {"a\"b\\c/d", R"("a\"b\\c/d")"},
        {"tab\tline\nnul", R"("tab\tline\nnul")"},
        {std::string("\x01\x1f", 2), R"("\u0001\u001f")"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SerializationHelper<std::string>::SerializeAsJson(c.text), c.json);
        const std::string encoded = SerializationExtensions::Serialize(c.text);
        EXPECT_EQ(SerializationExtensions::Deserialize<std::string>(encoded), c.text);
    }
    for (int n : {0, -1, INT_MIN, INT_MAX})
        EXPECT_EQ(SerializationExtensions::Deserialize<int>(SerializationExtensions::Serialize(n)), n);
}

// Which layer's error a decoding failure surfaces with.
enum class Layer { Argument, Base64, CipherLength, CipherPadding, Gzip, Json };

Layer FailingLayer(const std::string& encoded) {
    try {
        SerializationExtensions::Deserialize<int>(encoded);
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "dataToDeserialize cannot be null or empty!");
        return Layer::Argument;
    } catch (const CryptoError& e) {
        switch (e.kind()) {
        case CryptoError::Kind::InvalidBase64: return Layer::Base64;
        case CryptoError::Kind::InvalidLength: return Layer::CipherLength;
        case CryptoError::Kind::BadPadding: return Layer::CipherPadding;
        default: return Layer::Gzip;
        }
    } catch (const nlohmann::json::exception&) {
        return Layer::Json;
    }
    ADD_FAILURE() << "decoded \"" << encoded << "\"";
    return Layer::Argument;
}

TEST(EncodedValue, DecodingFailuresReachTheCallerFromTheirLayer) {
    std::string brokenLastBlock = platform::Base64::Encode(
        [] {
            auto b = platform::Base64::Decode(kVectors[1].encoded);
            b.back() ^= 0x55;
            return b;
        }());
    struct Case {
        std::string what, encoded;
        Layer layer;
    };
    const Case cases[] = {
        {"empty", "", Layer::Argument},
        {"not Base64", "not base64!", Layer::Base64},
        {"shorter than one block", "AAAA", Layer::CipherLength},
        {"no whole number of blocks", "AAAAAAAAAAAA", Layer::CipherLength},
        {"broken last block", brokenLastBlock, Layer::CipherPadding},
        {"cipher of no text", Crypto::Encrypt(""), Layer::Json},
        {"inner text not Base64", Crypto::Encrypt("not gzip!"), Layer::Base64},
        {"inner Base64 not gzip", Crypto::Encrypt(platform::Base64::Encode("hello")), Layer::Gzip},
        {"JSON that does not parse", SerializationHelper<std::string>::CompressAndEncryptData("{4").value(),
         Layer::Json},
        {"JSON that does not fit", SerializationExtensions::Serialize("text"), Layer::Json},
    };
    for (const auto& c : cases) EXPECT_EQ(FailingLayer(c.encoded), c.layer) << c.what;
}

TEST(EncodedValue, NumbersMustFitTheTypeTheyAreReadInto) {
    using Int = SerializationHelper<std::int32_t>;
    for (const char* json :
         {"4294967296", "-2147483649", "2147483648", "1e100", "-1e100", "3.5", "18446744073709551615"})
        EXPECT_THROW(Int::Deserialize(json, false), nlohmann::json::exception) << json;
    EXPECT_EQ(Int::Deserialize("-2147483648", false), INT_MIN);
    EXPECT_EQ(Int::Deserialize("2147483647", false), INT_MAX);
    EXPECT_EQ(Int::Deserialize("3.0", false), 3);
    EXPECT_THROW(SerializationHelper<std::uint8_t>::Deserialize("-1", false), nlohmann::json::exception);
    EXPECT_THROW(SerializationHelper<float>::Deserialize("1e300", false), nlohmann::json::exception);
    // Inside containers and through every layer as well.
    using Pair = SerializationHelper<std::pair<int, int>>;
    EXPECT_THROW(Pair::Deserialize(Pair::CompressAndEncryptData("[1,4294967296]"), true), nlohmann::json::exception);
}

TEST(EncodedValue, MissingObjectsAndEmptyTextsGiveNoResult) {
    const std::string* missing = nullptr;
    EXPECT_EQ(SerializationExtensions::Serialize(missing), std::nullopt);
    EXPECT_EQ(SerializationHelper<int>::Serialize(static_cast<const int*>(nullptr), false), std::nullopt);
    EXPECT_EQ(GZip::CompressData(""), std::nullopt);
    EXPECT_EQ(GZip::CompressData(std::nullopt), std::nullopt);
    EXPECT_EQ(GZip::DecompressData(""), std::nullopt);
    EXPECT_EQ(SerializationHelper<int>::CompressAndEncryptData(""), std::nullopt);
    EXPECT_THROW(SerializationHelper<int>::Deserialize(std::nullopt, false), std::invalid_argument);
    // Without encryption the JSON text is the stored text.
    EXPECT_EQ(SerializationHelper<int>::Serialize(42, false), "42");
    EXPECT_EQ(SerializationHelper<int>::Deserialize("42", false), 42);
}

}  // namespace
