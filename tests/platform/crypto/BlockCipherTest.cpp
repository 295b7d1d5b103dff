// Expected values come from the openssl command line and Python's hashlib;
// the commands are in tests/pelmolibs/vectors/README.md.
#include <gtest/gtest.h>

#include "platform/crypto/Aes256Cbc.h"
#include "platform/crypto/CryptoError.h"
#include "platform/crypto/Md5.h"
#include "platform/crypto/Pbkdf2.h"
#include "platform/crypto/TripleDesEcb.h"
#include "tests/platform/crypto/CryptoTestBytes.h"

using cryptotest::FromHex;
using cryptotest::ToHex;
using platform::AsBytes;
using platform::CryptoError;

namespace {

// MD5 of the stored-data pass phrase, the game's two-key Triple-DES key.
const std::string kStoredDataKey = "5b9dd003823f69085f8cffda47224019";

// Runs f and returns the kind of the CryptoError it throws, so a test can compare kinds in one
// line. An exception of another type passes through and fails the test in gtest.
template <typename F>
CryptoError::Kind ErrorKindOf(F&& f) {
    try {
        f();
    } catch (const CryptoError& e) {
        return e.kind();
    }
    // Reached only if f returned normally. The failure is recorded here, and the kind returned
    // below merely satisfies the signature; no test in this file expects it.
    ADD_FAILURE() << "no CryptoError thrown";
    return CryptoError::Kind::LibraryFailure;
}

TEST(Md5, MatchesKnownDigests) {
    EXPECT_EQ(ToHex(platform::Md5::Hash(AsBytes(""))), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(ToHex(platform::Md5::Hash(AsBytes("abc"))), "900150983cd24fb0d6963f7d28e17f72");
    // Ties the key used by the Triple-DES tests to its pass phrase, so those tests and the hash
    // cannot drift apart unnoticed.
    EXPECT_EQ(ToHex(platform::Md5::Hash(AsBytes("tKuwRbnZeqXaPy!!mvgc"))), kStoredDataKey);
}

TEST(TripleDesEcb, MatchesOpensslWithTheTwoKeyExpansion) {
    const platform::TripleDesEcb cipher(FromHex(kStoredDataKey));
    struct Case {
        std::string plain, cipherHex;
    };
    const Case cases[] = {
        {"", "8be7481be9a265f5"},                           // a whole block of padding
        {"ABCDEFGH", "c032a64b31ad91618be7481be9a265f5"},  // ECB: the padding block repeats
    };
    // Both directions are compared with fixed values. A round trip alone would also pass if
    // Encrypt and Decrypt shared the same mistake.
    for (const auto& c : cases) {
        EXPECT_EQ(ToHex(cipher.Encrypt(AsBytes(c.plain))), c.cipherHex);
        EXPECT_EQ(platform::ToText(cipher.Decrypt(FromHex(c.cipherHex))), c.plain);
    }
    // 16 bytes K1 K2 mean the 24-byte key K1 K2 K1.
    const platform::TripleDesEcb threeKey(FromHex(kStoredDataKey + kStoredDataKey.substr(0, 16)));
    // The first 16 hex digits are the 8 bytes of K1, so the longer key has 32 + 16 = 48 digits, or
    // 24 bytes.
    EXPECT_EQ(threeKey.Encrypt(AsBytes("ABCDEFGH")), cipher.Encrypt(AsBytes("ABCDEFGH")));
}

TEST(TripleDesEcb, RejectsBadLengthsAndPadding) {
    const platform::TripleDesEcb cipher(FromHex(kStoredDataKey));
    using K = CryptoError::Kind;
    // Zero is a multiple of the block size but still invalid: padding adds at least one byte, so
    // even an empty text enciphers to 8 bytes.
    EXPECT_EQ(ErrorKindOf([&] { cipher.Decrypt({}); }), K::InvalidLength);
    // This input has 7 bytes and the next one 9, one on either side of a whole block.
    EXPECT_EQ(ErrorKindOf([&] { cipher.Decrypt(FromHex("c032a64b31ad91")); }), K::InvalidLength);
    EXPECT_EQ(ErrorKindOf([&] { cipher.Decrypt(FromHex("c032a64b31ad91618b")); }), K::InvalidLength);
    // The first block alone deciphers to "ABCDEFGH", which is no padding.
    EXPECT_EQ(ErrorKindOf([&] { cipher.Decrypt(FromHex("c032a64b31ad9161")); }), K::BadPadding);
    // An 8-byte key is refused by the constructor, so no cipher object comes into being with it.
    EXPECT_EQ(ErrorKindOf([&] { platform::TripleDesEcb(FromHex("0011223344556677")); }), K::InvalidLength);
}

// PBKDF2-HMAC-SHA1 and AES-256-CBC as the challenge-word cipher uses them.
const std::string kChallengeStream =
    "a9769c7b9b1dbeaa7c40dba2b88e060f277178f5e141809dfeb57743f077ae13"
    "4b1b2ecabd603d8f0bc1319b2b1a4d65";

TEST(Pbkdf2, MatchesRfc6070AndTheChallengeDerivation) {
    using platform::Pbkdf2;
    // Twenty bytes are exactly one SHA-1 output, so this case and the next exercise a single block
    // with different iteration counts.
    EXPECT_EQ(ToHex(Pbkdf2::DeriveHmacSha1(AsBytes("password"), AsBytes("salt"), 1, 20)),
              "0c60c80f961f0e71f3a9b524af6012062fe037a6");
    EXPECT_EQ(ToHex(Pbkdf2::DeriveHmacSha1(AsBytes("password"), AsBytes("salt"), 4096, 20)),
              "4b007901b765489abead49d926f721d065a429c1");
    // 48 bytes need three SHA-1 outputs, 20 + 20 + 8, so this case also covers the block counter
    // and the cut of the last block.
    EXPECT_EQ(ToHex(Pbkdf2::DeriveHmacSha1(AsBytes("Hq7mWzLc2RvNbX8sJd4FyPt6GkAe3U"),
                                           FromHex("5a17c3089e41b26d0f73e52a94"), 1000, 48)),
              kChallengeStream);
    EXPECT_EQ(ErrorKindOf([] { Pbkdf2::DeriveHmacSha1(AsBytes("p"), AsBytes("s"), 0, 20); }),
              CryptoError::Kind::InvalidLength);
}

TEST(Aes256Cbc, MatchesOpensslForUtf16Words) {
    const auto stream = FromHex(kChallengeStream);
    // The 48 derived bytes are split into a 32-byte key and a 16-byte IV. Both views point into
    // stream, which is a named local so that it outlives them.
    const platform::Aes256Cbc cipher(platform::ByteView(stream).first(32), platform::ByteView(stream).subspan(32));
    struct Case {
        std::string utf16leHex, cipherHex;
    };
    // Five letters are 10 bytes in UTF-16LE, low byte first: U+015E becomes 5e01. Six bytes of
    // padding fill the single 16-byte block.
    const Case cases[] = {
        {"480045004c004c004f00", "ce8dd1214a51d61c365bc4aa24b1055c"},  // "HELLO"
        {"5e0145004b0045005200", "bf9b37155a5b0ed9f510ca10cd6eccb6"},  // "ŞEKER"
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ToHex(cipher.Encrypt(FromHex(c.utf16leHex))), c.cipherHex);
        EXPECT_EQ(ToHex(cipher.Decrypt(FromHex(c.cipherHex))), c.utf16leHex);
    }
    using K = CryptoError::Kind;
    // One byte short of a block.
    EXPECT_EQ(ErrorKindOf([&] { cipher.Decrypt(FromHex("ce8dd1214a51d61c365bc4aa24b105")); }), K::InvalidLength);
    EXPECT_EQ(ErrorKindOf([&] { cipher.Decrypt({}); }), K::InvalidLength);
    EXPECT_EQ(ErrorKindOf([&] { platform::Aes256Cbc(FromHex("00"), FromHex("00")); }), K::InvalidLength);
}

}  // namespace
