// What the server refuses, and what it never lets out.
#include "server/src/Crypto.h"
#include "server/src/JsonWebToken.h"
#include "tests/server/ApiTestBase.h"

#include <filesystem>
#include <fstream>
#include <sys/wait.h>

namespace server::test {
namespace {

class SecurityApi : public ApiTest {};

std::string Forge(const std::string& headerJson, const nlohmann::json& claims, const std::string& signature) {
    return Crypto::Base64UrlEncode(headerJson) + "." + Crypto::Base64UrlEncode(claims.dump()) + "." + signature;
}

TEST_P(SecurityApi, ForgedExpiredAndWrongTypeTokensAreRefused) {
    SignedIn s = server->SignIn("device-victim-01");
    auto claims = *JsonWebToken::DecodeUnverified(s.token);
    auto otherClaims = claims;
    otherClaims["uid"] = "00000000-0000-4000-8000-000000000001";
    std::string signature = s.token.substr(s.token.rfind('.') + 1);
    const std::string hs256 = R"({"alg":"HS256","typ":"JWT"})";

    const std::vector<std::pair<std::string, std::string>> bad = {
        {"signed with another secret", JsonWebToken("not-the-server-secret").Sign(claims)},
        {"claims changed under the old signature", Forge(hs256, otherClaims, signature)},
        {"alg none without signature", Forge(R"({"alg":"none","typ":"JWT"})", claims, "")},
        {"alg none with the old signature", Forge(R"({"alg":"none","typ":"JWT"})", claims, signature)},
        {"refresh token used as a session", s.refreshToken},
        {"truncated", s.token.substr(0, s.token.size() - 3)},
        {"garbage", "abc.def.ghi"},
        {"empty", ""},
    };
    for (const auto& [what, token] : bad) {
        auto res = server->Client().Get("/v1/account", TestServer::BearerHeaders(token));
        ASSERT_TRUE(res) << what;
        EXPECT_EQ(res->status, 401) << what;
        EXPECT_EQ(ErrorCode(res), "unauthorized") << what;
    }
    // An auth token is not a refresh token either.
    auto refreshWithAuth = server->Client().Post("/v1/auth/refresh", server->KeyHeaders(),
                                                 nlohmann::json{{"refresh_token", s.token}}.dump(), "application/json");
    EXPECT_EQ(refreshWithAuth->status, 401);

    // Accepted once (so the server knows it), then past its expiry: refused.
    ASSERT_EQ(server->Client().Get("/v1/account", TestServer::BearerHeaders(s.token))->status, 200);
    server->Clock().AdvanceSeconds(2 * 3600 + 1);
    auto expired = server->Client().Get("/v1/account", TestServer::BearerHeaders(s.token));
    EXPECT_EQ(expired->status, 401);
}

TEST_P(SecurityApi, WrongServerKeyIsRefusedOnEveryKeyedCall) {
    const std::string key = server->GetSettings().serverKey;
    const std::vector<std::pair<std::string, httplib::Headers>> bad = {
        {"no header", {}},
        {"wrong key", {{"Authorization", "Basic " + Crypto::Base64Encode("wrong-key:")}}},
        {"key as password", {{"Authorization", "Basic " + Crypto::Base64Encode(":" + key)}}},
        {"key prefix", {{"Authorization", "Basic " + Crypto::Base64Encode(key.substr(0, 5) + ":")}}},
        {"not base64", {{"Authorization", "Basic ###"}}},
        {"no colon", {{"Authorization", "Basic " + Crypto::Base64Encode(key)}}},
        {"bearer scheme", {{"Authorization", "Bearer " + key}}},
    };
    const std::vector<std::pair<std::string, std::string>> calls = {
        {"POST", "/v1/auth/device"}, {"POST", "/v1/auth/custom"}, {"POST", "/v1/auth/refresh"},
        {"GET", "/v1/config"},       {"POST", "/v1/events"},      {"POST", "/v1/attribution"},
        {"POST", "/v1/links"},       {"GET", "/v1/geo"},
    };
    for (const auto& [what, headers] : bad)
        for (const auto& [method, path] : calls) {
            auto client = server->Client();
            auto res = method == "GET" ? client.Get(path.c_str(), headers)
                                       : client.Post(path.c_str(), headers, R"({"id":"device-0123456789"})", "application/json");
            ASSERT_TRUE(res) << what << " " << path;
            EXPECT_EQ(res->status, 401) << what << " " << path;
        }
}

TEST_P(SecurityApi, IdsAndUserNamesOutsideTheRulesAre400) {
    for (const std::string& id : std::vector<std::string>{"short-id1", std::string(129, 'a'), "device id with space", "device;DROP--x", "dévice-0123456",
                           "device-0123456\n"}) {
        auto res = server->Client().Post("/v1/auth/device", server->KeyHeaders(), nlohmann::json{{"id", id}}.dump(),
                                         "application/json");
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, 400) << id;
    }
    SignedIn s = server->SignIn(std::string(128, 'Z'));  // the longest id is fine
    auto put = [&](const std::string& name) {
        return server->Client().Put("/v1/account", TestServer::BearerHeaders(s.token),
                                    nlohmann::json{{"username", name}}.dump(), "application/json")->status;
    };
    for (const std::string& name : std::vector<std::string>{"", std::string(33, 'a'), "two words", "a'b", "semi;colon", "😀", "tab\tname", "a/b"})
        EXPECT_EQ(put(name), 400) << name;
    for (const std::string& name : std::vector<std::string>{"Çağrı", "名前", "Ελένη", "x.y-z_1", std::string(32, 'q')}) EXPECT_EQ(put(name), 200) << name;

    for (std::string path : {"/v1/users?ids=not-a-uuid", "/v1/users?usernames=a%20b",
                             "/v1/leaderboards/regional_lifetime_leaderboard_en/records/around/1%27%20OR%201=1"}) {
        auto res = server->Client().Get(path.c_str(), TestServer::BearerHeaders(s.token));
        EXPECT_EQ(res->status, 400) << path;
    }
}

TEST_P(SecurityApi, SqlMetaCharactersInTextFieldsAreStoredAsPlainText) {
    const std::string nasty = "Robert'); DROP TABLE users;-- \" OR 1=1 % _ \\ $1 ?";
    SignedIn s = server->SignIn("device-meta-0001");
    auto put = server->Client().Put("/v1/account", TestServer::BearerHeaders(s.token),
                                    nlohmann::json{{"display_name", nasty}, {"avatar_url", nasty}, {"location", nasty}}.dump(),
                                    "application/json");
    ASSERT_EQ(put->status, 200) << put->body;
    auto user = server->GetJson(s.token, "/v1/account")["user"];
    EXPECT_EQ(user["display_name"], nasty);
    EXPECT_EQ(user["avatar_url"], nasty);
    EXPECT_EQ(user["location"], nasty);

    ASSERT_EQ(server->Submit(s.token, TestServer::Payload(3, 1, "en", nasty))->status, 200);
    auto records = server->GetJson(s.token, "/v1/leaderboards/regional_lifetime_leaderboard_en/records")["records"];
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(nlohmann::json::parse(records[0]["metadata"].get<std::string>())["displayName"], nasty);

    auto events = server->Client().Post(
        "/v1/events", server->KeyHeaders(),
        nlohmann::json{{"install_id", nasty}, {"events", {{{"name", nasty}, {"params", {{nasty, nasty}}}, {"time", nasty}}}}}.dump(),
        "application/json");
    EXPECT_EQ(events->status, 204);
    auto attribution = server->Client().Post("/v1/attribution", server->KeyHeaders(),
                                             nlohmann::json{{"install_id", nasty}, {"token", nasty}}.dump(), "application/json");
    EXPECT_EQ(attribution->status, 204);
    const std::string link = "https://play.example.test/askfriend?q=1'+OR+'1'='1;--";
    auto made = server->Client().Post("/v1/links", server->KeyHeaders(), nlohmann::json{{"long_link", link}}.dump(),
                                      "application/json");
    ASSERT_EQ(made->status, 200);
    std::string shortLink = Json(made)["short_link"];
    auto follow = server->Client().Get(shortLink.substr(shortLink.find("/l/")).c_str());
    EXPECT_EQ(follow->get_header_value("Location"), link);

    // Everything still works afterwards: nothing was executed.
    EXPECT_TRUE(server->SignIn("device-meta-0002").created);
    EXPECT_EQ(server->GetJson(s.token, "/v1/users?ids=" + s.userId)["users"].size(), 1u);
}

TEST_P(SecurityApi, BodiesOver64KiBAre413) {
    auto body = [](size_t size) {
        std::string prefix = R"({"install_id":"i","events":[],"pad":")";
        return prefix + std::string(size - prefix.size() - 2, 'x') + "\"}";
    };
    auto exact = server->Client().Post("/v1/events", server->KeyHeaders(), body(64 * 1024), "application/json");
    ASSERT_TRUE(exact);
    EXPECT_EQ(exact->status, 204);
    auto over = server->Client().Post("/v1/events", server->KeyHeaders(), body(64 * 1024 + 1), "application/json");
    ASSERT_TRUE(over);
    EXPECT_EQ(over->status, 413);
    EXPECT_EQ(ErrorCode(over), "payload_too_large");
}

WV_INSTANTIATE_BACKENDS(SecurityApi);

// Rate limits and log hygiene do not depend on the database.
class RateLimitApi : public ApiTest {
protected:
    Settings MakeSettings() override {
        Settings s = TestServer::DefaultSettings();
        s.signInLimit = {6, 3};  // one more every 10 s, three at once
        s.usernameChangeLimit = {1, 2};
        s.clientAddressHeader = "X-Forwarded-For";
        return s;
    }
    int SignInFrom(const std::string& forwardedFor) {
        auto headers = server->KeyHeaders();
        if (!forwardedFor.empty()) headers.emplace("X-Forwarded-For", forwardedFor);
        auto res = server->Client().Post("/v1/auth/device", headers, R"({"id":"device-rate-0001"})", "application/json");
        return res ? res->status : -1;
    }
};

TEST_P(RateLimitApi, SignInsPerAddressAnswer429OnceTheBucketIsEmpty) {
    for (int i = 0; i < 3; ++i) EXPECT_EQ(SignInFrom("203.0.113.7, 10.0.0.1"), 200);
    // The client-written part of the header does not make a new address.
    EXPECT_EQ(SignInFrom("198.51.100.99, 10.0.0.1"), 429);
    EXPECT_EQ(SignInFrom("10.0.0.2"), 200);  // another address has its own bucket
    server->Clock().AdvanceSeconds(10);
    EXPECT_EQ(SignInFrom("10.0.0.1"), 200);
    EXPECT_EQ(SignInFrom("10.0.0.1"), 429);
}

TEST_P(RateLimitApi, UserNameChangesAreLimitedButResendingTheSameNameIsNot) {
    SignedIn s = server->SignIn("device-rename-01");
    auto rename = [&](const std::string& name) {
        return server->Client().Put("/v1/account", TestServer::BearerHeaders(s.token),
                                    nlohmann::json{{"username", name}}.dump(), "application/json")->status;
    };
    EXPECT_EQ(rename("first_name"), 200);
    EXPECT_EQ(rename("second_name"), 200);
    EXPECT_EQ(rename("second_name"), 200);
    EXPECT_EQ(rename("third_name"), 429);
}

TEST_P(RateLimitApi, SecretsNeverAppearInTheLog) {
    LogCapture log;
    SignedIn s = server->SignIn("device-logs-0001");
    auto refreshed = server->Client().Post("/v1/auth/refresh", server->KeyHeaders(),
                                           nlohmann::json{{"refresh_token", s.refreshToken}}.dump(), "application/json");
    ASSERT_EQ(refreshed->status, 200);
    server->Client().Get("/v1/account", TestServer::BearerHeaders(s.token + "x"));
    server->Client().Get("/v1/config", {{"Authorization", "Basic " + Crypto::Base64Encode("wrong-key:")}});
    std::string logged = log.All();
    EXPECT_NE(logged.find("created account"), std::string::npos) << "the server logged nothing to check";

    std::string secret = server->Server().GetStorage().LoadOrCreateSecret("token_signing_key", "unused");
    for (const std::string& hidden : {server->GetSettings().serverKey, secret, s.token, s.refreshToken,
                                      Json(refreshed)["token"].get<std::string>()})
        EXPECT_EQ(logged.find(hidden), std::string::npos) << "log holds a secret:\n" << logged;
}

INSTANTIATE_TEST_SUITE_P(Backends, RateLimitApi, ::testing::Values(Backend::Sqlite), BackendName);

}  // namespace
}  // namespace server::test
