/*
 * Checks, with no network involved, how token texts, answer bodies and backend addresses become
 * values, and how unusable input is turned down. Token wraps a JSON payload written in the test
 * into a token text, which JwtClaims or Session then reads back. The other tests hand literal
 * bodies to BackendAnswers or build a BackendAddress in place. The tests share no state, so their
 * order does not matter.
 */
#include <gtest/gtest.h>

#include "platform/crypto/Base64.h"
#include "platform/services/BackendAddress.h"
#include "platform/services/BackendAnswers.h"
#include "platform/services/JwtClaims.h"

namespace platform {
namespace {

// Makes the URL form of Base64 from the standard one by swapping two characters and cutting the
// '=' padding. For example "{}" encodes to "e30=" and leaves here as "e30".
std::string Base64Url(const std::string& text) {
    std::string out = Base64::Encode(std::string_view(text));
    for (char& c : out) c = c == '+' ? '-' : c == '/' ? '_' : c;
    while (!out.empty() && out.back() == '=') out.pop_back();
    return out;
}

// The third part is the fixed text "sig" and does not depend on the payload, so a token accepted
// here also shows that decoding does not check the signature.
std::string Token(const std::string& payload) { return "eyJhbGciOiJIUzI1NiJ9." + Base64Url(payload) + ".sig"; }

TEST(JwtClaimsTest, ReadsClaimsOrRejectsTheText) {
    // "?>?" encodes to "Pz4_" in base64url: the URL alphabet must be accepted.
    auto claims = JwtClaims::Decode(Token(R"({"uid":"u-1","usn":"Çağrı","exp":1700000000,"iat":5,"x":"?>?"})"));
    ASSERT_TRUE(claims);
    EXPECT_EQ(claims->uid, "u-1");
    EXPECT_EQ(claims->usn, "Çağrı");
    EXPECT_EQ(claims->exp, 1700000000);
    EXPECT_EQ(claims->iat, 5);

    // An exponent makes this a floating point number in JSON, and it must still read as whole
    // seconds.
    EXPECT_EQ(JwtClaims::Decode(Token(R"({"uid":"u","exp":1.7e9})")).value().exp, 1700000000);
    EXPECT_EQ(JwtClaims::Decode(Token(R"({"uid":7,"exp":"soon"})")).value().exp, 0);  // wrong types read as absent
    // 1e300 does not fit in 64 bits, and converting such a double directly is undefined in C++, so
    // the value has to be clamped.
    EXPECT_EQ(JwtClaims::Decode(Token(R"({"exp":1e300})")).value().exp, INT64_MAX);

    // The cases cover a wrong number of parts, characters outside the alphabet, a payload that is
    // no object, one that is no JSON, and text after the object.
    const std::string rejected[] = {
        "", "abc", "a.b", "a.b.c.d", "x.!!!.y", "x.e30+.y",  // '+' is not base64url
        Token("[1,2]"), Token("not json"), Token("{\"uid\":\"u\"} trailing"),
    };
    for (const auto& text : rejected) EXPECT_FALSE(JwtClaims::Decode(text)) << text;
}

TEST(SessionTest, RestoreReadsBothTokensAndExpiryIsInclusive) {
    auto session = Session::Restore(Token(R"({"uid":"u-1","usn":"ann","exp":1000})"),
                                    Token(R"({"uid":"u-1","exp":5000,"typ":"refresh"})"));
    ASSERT_TRUE(session);
    EXPECT_EQ(session->userId, "u-1");
    EXPECT_EQ(session->userName, "ann");
    EXPECT_EQ(session->expiresAt, 1000);
    EXPECT_EQ(session->refreshExpiresAt, 5000);
    EXPECT_FALSE(session->IsExpired(999));
    EXPECT_TRUE(session->IsExpired(1000));
    EXPECT_FALSE(session->IsRefreshExpired(4999));

    EXPECT_FALSE(Session::Restore("", ""));
    // Without a uid there is no session, even though the expiry is readable.
    EXPECT_FALSE(Session::Restore(Token(R"({"usn":"no id","exp":1000})"), ""));
    // An unreadable refresh token does not cost the session. Its refresh expiry then counts as
    // passed even at time 0.
    auto noRefresh = Session::Restore(Token(R"({"uid":"u-1","exp":1000})"), "garbage");
    ASSERT_TRUE(noRefresh);
    EXPECT_TRUE(noRefresh->IsRefreshExpired(0));
    // A refresh token of someone else does not extend this session.
    auto foreign = Session::Restore(Token(R"({"uid":"u-1","exp":1000})"), Token(R"({"uid":"u-2","exp":9000})"));
    EXPECT_EQ(foreign.value().refreshExpiresAt, 0);
}

TEST(BackendAnswersTest, ErrorBodies) {
    // Without a usable message the status fills in as "HTTP 409", and without a code the code
    // stays empty. Neither case is an error of the parser.
    const struct {
        std::string body;
        std::string code, message;
    } cases[] = {
        {R"({"error":{"code":"not_found","message":"unknown device"}})", "not_found", "unknown device"},
        {R"({"error":{"code":"conflict"}})", "conflict", "HTTP 409"},
        {R"({"error":"flat"})", "", "HTTP 409"},
        {"<html>proxy</html>", "", "HTTP 409"},
        {"", "", "HTTP 409"},
    };
    for (const auto& c : cases) {
        auto error = BackendAnswers::ParseError(409, c.body);
        EXPECT_EQ(error.status, 409);
        EXPECT_EQ(error.code, c.code) << c.body;
        EXPECT_EQ(error.message, c.message) << c.body;
    }
}

TEST(BackendAnswersTest, RecordListsAcceptEmptyAndRejectMisshapen) {
    EXPECT_TRUE(BackendAnswers::ParseRecordList(R"({"records":[]})").value().records.empty());
    // A missing list means no records, while a list of the wrong type fails the whole answer.
    EXPECT_TRUE(BackendAnswers::ParseRecordList(R"({})").value().records.empty());
    // Metadata sent as an object is kept as its compact JSON text.
    auto objectMetadata = BackendAnswers::ParseRecordList(R"({"records":[{"owner_id":"o","metadata":{"a":1}}]})");
    EXPECT_EQ(objectMetadata.value().records.at(0).metadata, R"({"a":1})");
    for (const char* bad : {"", "[]", R"({"records":{}})", R"({"records":[1]})", "{\"records\":[{"})
        EXPECT_FALSE(BackendAnswers::ParseRecordList(bad)) << bad;
}

TEST(BackendAnswersTest, ConfigValuesKeepTextsAndScalars) {
    // Numbers and booleans become text. The null and the object are left out without failing the
    // rest.
    auto values = BackendAnswers::ParseConfigValues(R"({"values":{"a":"25","b":7,"c":true,"d":null,"e":{}}})");
    ASSERT_TRUE(values);
    EXPECT_EQ(*values, (std::map<std::string, std::string>{{"a", "25"}, {"b", "7"}, {"c", "true"}}));
    for (const char* bad : {"", "{}", R"({"values":[]})", "nope"})
        EXPECT_FALSE(BackendAnswers::ParseConfigValues(bad)) << bad;
}

TEST(BackendAnswersTest, AccountUpdateBodyHasOnlyTheSetFields) {
    EXPECT_EQ(BackendAnswers::AccountUpdateBody({}), "{}");
    // An empty string counts as set and is sent, unlike nullopt. The whole text is compared, so
    // the alphabetical key order matters too.
    EXPECT_EQ(BackendAnswers::AccountUpdateBody({"n\"ame", std::nullopt, "", std::nullopt}),
              R"({"avatar_url":"","username":"n\"ame"})");
    // Broken UTF-8 does not throw.
    EXPECT_EQ(BackendAnswers::AccountUpdateBody({std::nullopt, "a\xFF", std::nullopt, std::nullopt}),
              "{\"display_name\":\"a\xEF\xBF\xBD\"}");
}

TEST(BackendAddressTest, BaseUrlOnlyForUsableAddresses) {
    // The extra parentheses keep the macro from splitting its arguments at the commas inside the
    // braces.
    EXPECT_EQ((BackendAddress{"http", "127.0.0.1", 7350, "k"}.BaseUrl()), "http://127.0.0.1:7350");
    EXPECT_EQ((BackendAddress{"https", "api.example.org", 443, "k"}.BaseUrl()), "https://api.example.org:443");
    // An IPv6 host needs brackets, or its colons would run into the one before the port.
    EXPECT_EQ((BackendAddress{"http", "::1", 7350, "k"}.BaseUrl()), "http://[::1]:7350");
    // Characters such as '/', '?' and '@' in a host would change which server the address names.
    for (const BackendAddress& bad : {BackendAddress{"http", "", 7350, "k"}, BackendAddress{"ftp", "h", 1, "k"},
                                      BackendAddress{"http", "h", 0, "k"}, BackendAddress{"http", "evil.org/x?", 1, "k"},
                                      BackendAddress{"http", "user@h", 1, "k"}})
        EXPECT_EQ(bad.BaseUrl(), "") << bad.scheme << "://" << bad.host;
}

}  // namespace
}  // namespace platform
