#include "platform/crypto/Base64.h"

#include <gtest/gtest.h>

#include "platform/crypto/CryptoError.h"

using platform::Base64;
using platform::CryptoError;

namespace {

TEST(Base64, EncodesAndDecodesTheRfc4648Vectors) {
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},         {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
    };
    for (const auto& [plain, encoded] : cases) {
        EXPECT_EQ(Base64::Encode(plain), encoded);
        EXPECT_EQ(platform::ToText(Base64::Decode(encoded)), plain);
    }
}

TEST(Base64, UsesPlusAndSlashAndRoundTripsEveryByte) {
    EXPECT_EQ(Base64::Encode(platform::Bytes{0xfb, 0xff, 0xbf}), "+/+/");
    platform::Bytes all;
    for (int i = 0; i < 256; ++i) all.push_back(static_cast<std::uint8_t>(i));
    for (std::size_t n = 0; n <= 4; ++n) {  // every tail length
        platform::Bytes slice(all.begin(), all.end() - n);
        EXPECT_EQ(Base64::Decode(Base64::Encode(slice)), slice);
    }
}

TEST(Base64, RejectsAnythingEncodeWouldNotWrite) {
    const char* bad[] = {
        "Zg=",        // length not a multiple of 4
        "Zg",         // padding missing
        "Z===",       // too much padding
        "====",       // nothing but padding
        "Zg==Zg==",   // padding in the middle
        "=Zm9",       // padding first
        "Zm9v\n",     // line break
        "Zm 9v",      // space (a URL-decoded "+")
        "Zm9-",       // URL-safe alphabet
        "Zh==",       // unused bits set before "=="
        "Zm9=",       // unused bits set before "="
        "\xc3\xa9" "AA",  // non-ASCII
    };
    for (const char* text : bad) {
        try {
            Base64::Decode(text);
            ADD_FAILURE() << "accepted \"" << text << "\"";
        } catch (const CryptoError& e) {
            EXPECT_EQ(e.kind(), CryptoError::Kind::InvalidBase64) << text;
        }
    }
}

}  // namespace
