// The challenge-word cipher, pinned to vectors made outside this code base.
//
// How the vectors were made (Python 3 standard library and the OpenSSL
// command line, no code of this project):
//   d = hashlib.pbkdf2_hmac("sha1", b"Hq7mWzLc2RvNbX8sJd4FyPt6GkAe3U",
//                           bytes.fromhex("5a17c3089e41b26d0f73e52a94"), 1000, 48)
//   key = d[:32].hex()  -> a9769c7b9b1dbeaa7c40dba2b88e060f277178f5e141809dfeb57743f077ae13
//   iv  = d[32:].hex()  -> 4b1b2ecabd603d8f0bc1319b2b1a4d65
//   for each word: word.encode("utf-16-le") piped into
//     openssl enc -aes-256-cbc -K <key> -iv <iv> -base64 -A
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "online/EncryptionHelper.h"
#include "platform/Settings.h"
#include "platform/Utf.h"
#include "platform/crypto/CryptoError.h"

namespace Scripts::Util {
namespace {

struct Vector {
    const char* word;  // UTF-8
    const char* cipher;
};
const std::vector<Vector> kVectors = {
    {"APPLE", "DVCRltDOKSOk9ULb55uWIg=="}, {"CRANE", "6o5Wa9S9YyUe2JiHQQOQRA=="},
    {"ÇĞIİÖ", "tYQa7kJ+XydI6SbZWpx3Nw=="}, {"ŞÜÇAK", "W2MU6YWL47PMz9TW4lukiA=="},
    {"İZMİR", "ajDPGFGN5A70NP7VwxEUzw=="}, {"ÄÖÜSS", "Jrhev2z7BS+4RRNOkIL27g=="},
    {"NIÑOS", "IVKa+e2al+fuaL0e0OX30Q=="},
};

class EncryptionHelperTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Settings::SetCurrent(std::make_shared<const platform::Settings>(nlohmann::json{
            {"challengeCipher", {{"passPhrase", "Hq7mWzLc2RvNbX8sJd4FyPt6GkAe3U"}, {"saltHex", "5a17c3089e41b26d0f73e52a94"}}}}));
    }
    void TearDown() override { platform::Settings::SetCurrent(nullptr); }
};

TEST_F(EncryptionHelperTest, MatchesTheIndependentVectorsBothWays) {
    for (const auto& v : kVectors) {
        const auto word = platform::Utf::ToUtf16(v.word);
        EXPECT_EQ(EncryptionHelper::Encrypt(word), v.cipher) << v.word;
        EXPECT_EQ(EncryptionHelper::Decrypt(v.cipher), word) << v.word;
    }
}

TEST_F(EncryptionHelperTest, ReadsSpacesBackAsPlus) {
    // "+" turned into a space by a URL decoder on the way.
    EXPECT_EQ(EncryptionHelper::Decrypt("IVKa e2al fuaL0e0OX30Q=="), platform::Utf::ToUtf16("NIÑOS"));
}

TEST_F(EncryptionHelperTest, RefusesBadCipherTexts) {
    using Kind = platform::CryptoError::Kind;
    struct Case { const char* text; Kind kind; };
    for (const auto& c : std::vector<Case>{{"not*base64", Kind::InvalidBase64},
                                           {"DVCRltDOKSOk9ULb55uWIg", Kind::InvalidBase64},  // padding missing
                                           {"", Kind::InvalidLength},
                                           {"AAAAAAAAAAAAAAAAAAAAAA==", Kind::BadPadding}}) {
        try {
            EncryptionHelper::Decrypt(c.text);
            ADD_FAILURE() << "accepted " << c.text;
        } catch (const platform::CryptoError& error) {
            EXPECT_EQ(error.kind(), c.kind) << c.text;
        }
    }
}

TEST_F(EncryptionHelperTest, WithoutItsSettingsNothingIsEnciphered) {
    platform::Settings::SetCurrent(std::make_shared<const platform::Settings>(nlohmann::json::object()));
    EXPECT_EQ(EncryptionHelper::Encrypt(u"APPLE"), "");
    EXPECT_THROW(EncryptionHelper::Decrypt("DVCRltDOKSOk9ULb55uWIg=="), platform::CryptoError);
}

}  // namespace
}  // namespace Scripts::Util
