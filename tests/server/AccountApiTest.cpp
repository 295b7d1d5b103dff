// Sign-in, sessions and accounts over HTTP against the real server.
#include "server/src/JsonWebToken.h"
#include "tests/server/ApiTestBase.h"

namespace server::test {
namespace {

// Adds nothing to ApiTest; its own name gives these tests a suite that can be instantiated per
// backend.
class AccountApi : public ApiTest {};

TEST_P(AccountApi, DeviceSignInCreatesOnceThenReturnsTheSameAccount) {
    // Both calls send the same id, so the second must find the account the first one made. The
    // created flag tells the two outcomes apart, and the equal user ids show that no second
    // account appeared.
    SignedIn first = server->SignIn("device-aaaaaaaaaa");
    SignedIn again = server->SignIn("device-aaaaaaaaaa");
    EXPECT_TRUE(first.created);
    EXPECT_FALSE(again.created);
    EXPECT_EQ(first.userId, again.userId);

    // Custom ids are their own namespace: the same text makes another account.
    auto custom = server->Client().Post("/v1/auth/custom?create=true", server->KeyHeaders(),
                                        R"({"id":"device-aaaaaaaaaa"})", "application/json");
    ASSERT_TRUE(custom);
    ASSERT_EQ(custom->status, 200);
    // Reads the claims without checking the signature, which is enough here: the test compares the
    // user id inside and does not ask whether the token is genuine.
    auto claims = JsonWebToken::DecodeUnverified(Json(custom)["token"].get<std::string>());
    ASSERT_TRUE(claims);
    EXPECT_NE((*claims)["uid"], first.userId);

    // With create=false an unknown id is an error, not a new account. The id must be one that no
    // earlier line of this test signed in with, or the answer would not be 404.
    auto unknown = server->Client().Post("/v1/auth/device?create=false", server->KeyHeaders(),
                                         R"({"id":"never-seen-device-1"})", "application/json");
    ASSERT_TRUE(unknown);
    EXPECT_EQ(unknown->status, 404);
    EXPECT_EQ(ErrorCode(unknown), "not_found");
}

TEST_P(AccountApi, TokensCarryTheClaimsTheClientReads) {
    SignedIn s = server->SignIn("device-claims-01");
    auto auth = JsonWebToken::DecodeUnverified(s.token);
    auto refresh = JsonWebToken::DecodeUnverified(s.refreshToken);
    ASSERT_TRUE(auth && refresh);
    EXPECT_EQ((*auth)["uid"], s.userId);
    // The test has not advanced the server's clock, so the issue time can be compared exactly,
    // with no tolerance. The auth token then ends 7200 seconds later and the refresh token 2592000
    // seconds later.
    EXPECT_EQ((*auth)["iat"], kStartSeconds);
    EXPECT_EQ((*auth)["exp"], kStartSeconds + 2 * 3600);
    auto account = server->GetJson(s.token, "/v1/account");
    // The token repeats the username the account had at sign-in, so it is compared with what the
    // account endpoint returns, not with a fixed text: the name is random.
    EXPECT_EQ((*auth)["usn"], account["user"]["username"]);
    EXPECT_EQ((*refresh)["typ"], "refresh");
    EXPECT_EQ((*refresh)["exp"], kStartSeconds + 30 * 24 * 3600);

    // A new account: random 10-letter name, empty display name, avatar, location.
    std::string name = account["user"]["username"];
    EXPECT_EQ(name.size(), 10u);
    EXPECT_TRUE(std::all_of(name.begin(), name.end(), [](char c) { return c >= 'a' && c <= 'z'; }));
    EXPECT_EQ(account["user"]["display_name"], "");
    EXPECT_EQ(account["user"]["avatar_url"], "");
    EXPECT_EQ(account["user"]["location"], "");
    EXPECT_EQ(account["user"]["create_time"], "2024-05-08T12:00:00Z");
}

TEST_P(AccountApi, RefreshRenewsUntilTheRefreshTokenExpires) {
    SignedIn s = server->SignIn("device-refresh-1");
    // The refresh token travels in the body and the request is authorised by the server key, so it
    // works when the auth token has already expired.
    auto refresh = [&](const std::string& token) {
        return server->Client().Post("/v1/auth/refresh", server->KeyHeaders(),
                                     nlohmann::json{{"refresh_token", token}}.dump(), "application/json");
    };
    server->Clock().AdvanceSeconds(2 * 3600);  // the auth token's expiry instant
    auto expired = server->Client().Get("/v1/account", TestServer::BearerHeaders(s.token));
    ASSERT_TRUE(expired);
    // The clock stands exactly on the token's exp second, so expiry is inclusive: a check that
    // still accepted now == exp would answer 200 here.
    EXPECT_EQ(expired->status, 401);

    auto renewed = refresh(s.refreshToken);
    ASSERT_TRUE(renewed);
    ASSERT_EQ(renewed->status, 200) << renewed->body;
    std::string newToken = Json(renewed)["token"];
    // The renewed token has to work on a real request and lead to the same account, which a 200
    // from the refresh call alone would not show.
    EXPECT_EQ(server->GetJson(newToken, "/v1/account")["user"]["id"], s.userId);

    // The second refresh token dates from 7200 seconds after the start, so this step lands exactly
    // on its own expiry, and the last second is refused for refresh tokens too.
    server->Clock().AdvanceSeconds(30 * 24 * 3600);
    auto late = refresh(Json(renewed)["refresh_token"]);  // issued 30 days ago
    ASSERT_TRUE(late);
    EXPECT_EQ(late->status, 401);
    EXPECT_EQ(ErrorCode(late), "unauthorized");
}

TEST_P(AccountApi, UpdateChangesOnlyTheGivenFieldsAndRefusesATakenName) {
    SignedIn a = server->SignIn("device-update-a");
    SignedIn b = server->SignIn("device-update-b");
    auto put = [&](const std::string& token, const nlohmann::json& body) {
        return server->Client().Put("/v1/account", TestServer::BearerHeaders(token), body.dump(), "application/json");
    };
    auto ok = put(a.token, {{"username", "Ayşe.K"}, {"display_name", "Ayşe"}, {"avatar_url", "3"}});
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->status, 200) << ok->body;
    // A successful update answers an empty object, so the new values have to be read back with a
    // separate GET.
    EXPECT_EQ(ok->body, "{}");
    // Sends the location alone. The three fields set before must survive it, so a handler that
    // wrote absent fields as empty would fail the checks below.
    ASSERT_EQ(put(a.token, {{"location", "tr"}})->status, 200);
    auto user = server->GetJson(a.token, "/v1/account")["user"];
    EXPECT_EQ(user["username"], "Ayşe.K");
    EXPECT_EQ(user["display_name"], "Ayşe");
    EXPECT_EQ(user["avatar_url"], "3");
    EXPECT_EQ(user["location"], "tr");

    // Names are unique ignoring case, in any script.
    auto clash = put(b.token, {{"username", "AYŞE.k"}});
    ASSERT_TRUE(clash);
    // Ş and ş are not ASCII letters, so folding only A to Z would take "AYŞE.k" and "Ayşe.K" for
    // two names and let this update through.
    EXPECT_EQ(clash->status, 409);
    EXPECT_EQ(ErrorCode(clash), "conflict");
    // Sending one's own name again is fine (the game does on every region update).
    EXPECT_EQ(put(a.token, {{"username", "Ayşe.K"}, {"location", "tr"}})->status, 200);

    // A JSON number where text is expected is the client's error and is neither converted to "5"
    // nor reported as a server failure.
    auto wrongType = put(a.token, {{"display_name", 5}});
    ASSERT_TRUE(wrongType);
    EXPECT_EQ(wrongType->status, 400);
}

TEST_P(AccountApi, UserLookUpByIdsAndNamesLeavesUnknownOnesOut) {
    SignedIn a = server->SignIn("device-lookup-a");
    SignedIn b = server->SignIn("device-lookup-b");
    ASSERT_EQ(server->Client()
                  .Put("/v1/account", TestServer::BearerHeaders(b.token), R"({"username":"Berk_2"})",
                       "application/json")
                  ->status,
              200);
    // Mixes ids and names in one query: b is asked for twice, by id and by its name in another
    // case, and two entries match nobody. The five entries must therefore give two users, with b
    // listed once.
    std::string path = "/v1/users?ids=" + a.userId + "&ids=00000000-0000-4000-8000-000000000000&usernames=berk_2" +
                       "&usernames=nobody&ids=" + b.userId;
    auto users = server->GetJson(a.token, path)["users"];
    ASSERT_EQ(users.size(), 2u) << users.dump();
    // Compared as a set because the order of the users is not part of what is checked. If one user
    // came back twice, the set would shrink to one id and the comparison would fail.
    std::set<std::string> ids{users[0]["id"], users[1]["id"]};
    EXPECT_EQ(ids, (std::set<std::string>{a.userId, b.userId}));
    // "_" is not a wildcard.
    EXPECT_TRUE(server->GetJson(a.token, "/v1/users?usernames=Berkx2")["users"].empty());
}

WV_INSTANTIATE_BACKENDS(AccountApi);

}  // namespace
}  // namespace server::test
