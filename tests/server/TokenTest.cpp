// Token signing and the Base64 forms it rests on.
#include "server/src/Crypto.h"
#include "server/src/JsonWebToken.h"

#include <gtest/gtest.h>

namespace server {
namespace {

TEST(JsonWebToken, VerifiesItsOwnTokensUntilTheyExpire) {
    JsonWebToken jwt("secret-one");
    std::string token = jwt.Sign({{"uid", "u"}, {"exp", 1000}});
    auto claims = jwt.Verify(token, 999);
    ASSERT_TRUE(claims);
    EXPECT_EQ((*claims)["uid"], "u");
    EXPECT_FALSE(jwt.Verify(token, 1000));  // expiry is exclusive
    EXPECT_FALSE(JsonWebToken("secret-two").Verify(token, 0));
}

TEST(JsonWebToken, RefusesMalformedTokensAndOtherAlgorithms) {
    JsonWebToken jwt("k");
    std::string good = jwt.Sign({{"exp", 100}});
    auto resign = [&](const std::string& header, const std::string& payload) {
        std::string input = Crypto::Base64UrlEncode(header) + "." + Crypto::Base64UrlEncode(payload);
        return input + "." + Crypto::Base64UrlEncode(Crypto::HmacSha256("k", input));
    };
    const std::vector<std::pair<std::string, std::string>> bad = {
        {"alg HS512 (even when signed with our key)", resign(R"({"alg":"HS512"})", R"({"exp":100})")},
        {"no alg", resign(R"({"typ":"JWT"})", R"({"exp":100})")},
        {"exp missing", resign(R"({"alg":"HS256"})", R"({"uid":"a"})")},
        {"exp as text", resign(R"({"alg":"HS256"})", R"({"exp":"100"})")},
        {"exp fractional", resign(R"({"alg":"HS256"})", R"({"exp":100.5})")},
        {"payload not an object", resign(R"({"alg":"HS256"})", "[1]")},
        {"payload not JSON", resign(R"({"alg":"HS256"})", "{")},
        {"four parts", good + ".x"},
        {"two parts", good.substr(0, good.rfind('.'))},
        {"padded signature", good + "="},
        {"too long", std::string(JsonWebToken::kMaxTokenLength + 1, 'a')},
    };
    for (const auto& [what, token] : bad) EXPECT_FALSE(jwt.Verify(token, 0)) << what;
    EXPECT_TRUE(jwt.Verify(resign(R"({"alg":"HS256"})", R"({"exp":100})"), 0));
}

TEST(Crypto, Base64UrlDecodingIsStrict) {
    for (const std::string& data : std::vector<std::string>{"", "f", "fo", "foo", "foob", std::string("\xff\x00\xfe", 3)})
        EXPECT_EQ(Crypto::Base64UrlDecode(Crypto::Base64UrlEncode(data)), data);
    EXPECT_EQ(Crypto::Base64UrlEncode("\xfb\xff"), "-_8");
    for (std::string bad : {"Zg=", "Z", "Zh", "+/8", "Zm9v YQ"}) EXPECT_FALSE(Crypto::Base64UrlDecode(bad)) << bad;
    EXPECT_EQ(Crypto::Base64Decode("a2V5Og=="), "key:");
    EXPECT_EQ(Crypto::Base64Encode("key:"), "a2V5Og==");
    EXPECT_FALSE(Crypto::Base64Decode("a2V5Og="));
}

TEST(Crypto, RandomUrlSafeTextsDifferAndUseTheAlphabet) {
    std::string a = Crypto::RandomUrlSafe(22), b = Crypto::RandomUrlSafe(22);
    EXPECT_NE(a, b);
    EXPECT_EQ(a.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_"), std::string::npos);
}

}  // namespace
}  // namespace server
