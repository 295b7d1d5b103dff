/*
 * Runs the game backend client over real HTTP against a small in-process backend and checks both
 * what it sends and how it reads the answers. The fake hands out tokens on sign-in, accepts only
 * auth tokens it has issued, and records requests so that tests can inspect headers, parameters
 * and bodies. Calls answer through callbacks, so a test starts a call and then polls the client
 * until the result is there. Client time comes from a fixture variable, which lets tests age a
 * session without waiting. Log lines are captured as well, to check that keys and tokens stay out
 * of them.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <ctime>
#include <mutex>
#include <optional>
#include <set>

#include "platform/Log.h"
#include "platform/crypto/Base64.h"
#include "platform/net/CurlHttpClient.h"
#include "platform/net/HttpAuth.h"
#include "platform/services/HttpGameBackendClient.h"
#include "tests/support/FakeHttpServer.h"

namespace platform {
namespace {

using Json = nlohmann::json;
using namespace std::chrono_literals;

const std::string kServerKey = "test-server-key-123";

// Gives the URL-safe form used in JWT segments: '+' becomes '-', '/' becomes '_' and the trailing
// '=' padding goes. JwtUid reverses these steps, so the two have to change together.
std::string Base64Url(const std::string& text) {
    std::string out = Base64::Encode(std::string_view(text));
    for (char& c : out) c = c == '+' ? '-' : c == '/' ? '_' : c;
    while (!out.empty() && out.back() == '=') out.pop_back();
    return out;
}

// Joins header, claims and a constant third part with dots. As that last part does not depend on
// the claims, two tokens differ only when their claims do.
std::string MakeToken(const Json& claims) {
    return Base64Url(R"({"alg":"HS256","typ":"JWT"})") + "." + Base64Url(claims.dump()) + ".c2lnbmF0dXJl";
}

Json ErrorBody(const std::string& code, const std::string& message) {
    return {{"error", {{"code", code}, {"message", message}}}};
}

// A small backend speaking the game's HTTP API, enough to drive the client.
class FakeBackend {
public:
    // Seconds from the backend's clock to the auth token's expiry. It is read each time tokens are
    // made, so a change affects later tokens only.
    int64_t authLifetime = 7200;
    // Makes the account read answer HTML with a success status, but only after the session check
    // has passed.
    bool malformedAccount = false;
    // Counts granted renewals only: a bad server key or a revoked token returns before the
    // increment.
    int refreshes = 0;
    // Holds each update as it was sent. The entry is added before the name conflict check, so
    // refused updates are listed too.
    std::vector<Json> accountUpdates;

    FakeBackend() : server_([this](FakeHttpServer& s) { Routes(s); }) {}
    std::string Host() const { return "127.0.0.1"; }
    int Port() const { return server_.Port(); }
    std::vector<FakeHttpServer::Received> Requests() const { return server_.Requests(); }
    // Expects the stored key with its kind, as in "device:device-0001-abcd"; at() throws for an id
    // that never signed in.
    std::string UserIdOf(const std::string& device) {
        std::lock_guard lock(mutex_);
        return devices_.at(device);
    }
    // Blocks later renewals with this refresh token. Auth tokens already issued stay in issued_
    // and keep working.
    std::string Revoke(const std::string& refreshToken) {
        std::lock_guard lock(mutex_);
        revoked_.insert(refreshToken);
        return refreshToken;
    }

private:
    static void Reply(httplib::Response& res, int status, const Json& body) {
        res.status = status;
        res.set_content(body.dump(), "application/json");
    }

    // Makes a new token pair; the calling handler must already hold mutex_. The "iat" claim
    // carries a running number instead of a time, so two pairs made for one user within the same
    // second still differ, which the renewal tests depend on. Only the auth token enters issued_,
    // so a refresh token sent as a bearer token gets a 401.
    Json Tokens(const std::string& uid, const std::string& name) {
        const int64_t now = std::time(nullptr);
        ++serial_;
        std::string token = MakeToken({{"uid", uid}, {"usn", name}, {"exp", now + authLifetime}, {"iat", serial_}});
        std::string refresh = MakeToken({{"uid", uid}, {"exp", now + 30 * 86400}, {"typ", "refresh"}, {"iat", serial_}});
        issued_.insert(token);
        return {{"token", token}, {"refresh_token", refresh}};
    }

    // Expects the server key as the Basic user name with an empty password. On a mismatch the 401
    // is already written, so a handler only has to return.
    bool KeyOk(const httplib::Request& req, httplib::Response& res) {
        if (req.get_header_value("Authorization") == HttpAuth::Basic(kServerKey, "").second) return true;
        Reply(res, 401, ErrorBody("unauthorized", "bad server key"));
        return false;
    }

    // Gives the id of the signed-in user, or writes a 401 and gives nullopt, after which the
    // handler must return. The "exp" claim is not looked at, so expiry in these tests is purely
    // the client's decision.
    std::optional<std::string> Caller(const httplib::Request& req, httplib::Response& res) {
        const std::string header = req.get_header_value("Authorization");
        // A header without the prefix leaves an empty token, which is never in issued_ and so ends
        // in the 401 below. The 7 is the length of "Bearer " with its space.
        const std::string token = header.rfind("Bearer ", 0) == 0 ? header.substr(7) : "";
        if (!issued_.count(token)) {
            Reply(res, 401, ErrorBody("unauthorized", "invalid session"));
            return std::nullopt;
        }
        return users_.at(token.empty() ? "" : JwtUid(token)).at("id").get<std::string>();
    }

    // Reads the "uid" claim from the text between the two dots. The standard alphabet is restored
    // and '=' is added up to a multiple of four, so a payload of 22 characters gets two of them.
    static std::string JwtUid(const std::string& token) {
        const auto a = token.find('.'), b = token.find('.', a + 1);
        std::string payload = token.substr(a + 1, b - a - 1);
        for (char& c : payload) c = c == '-' ? '+' : c == '_' ? '/' : c;
        while (payload.size() % 4) payload += '=';
        return Json::parse(ToText(Base64::Decode(payload))).at("uid");
    }

    // Serves both sign-in routes. The checks run in a fixed order that decides which error wins:
    // server key (401), id length of 10 to 128 (400), then an unknown id without create=true
    // (404).
    void SignIn(const std::string& kind, const httplib::Request& req, httplib::Response& res) {
        std::lock_guard lock(mutex_);
        if (!KeyOk(req, res)) return;
        const std::string id = Json::parse(req.body).value("id", "");
        if (id.size() < 10 || id.size() > 128) return Reply(res, 400, ErrorBody("invalid_argument", "bad id"));
        // The kind is part of the key, so the same id used for a device and a custom sign-in leads
        // to two accounts.
        const std::string key = kind + ":" + id;
        const bool known = devices_.count(key) > 0;
        if (!known && req.get_param_value("create") != "true")
            return Reply(res, 404, ErrorBody("not_found", "unknown device"));
        if (!known) {
            // The size is taken before the insertion here and after it for the user name, so both
            // numbers agree: the first account becomes uid-1 and user1.
            const std::string uid = "uid-" + std::to_string(devices_.size() + 1);
            devices_[key] = uid;
            users_[uid] = {{"id", uid}, {"username", "user" + std::to_string(devices_.size())},
                           {"display_name", ""}, {"avatar_url", ""}, {"location", ""}, {"create_time", "t0"}};
        }
        const std::string uid = devices_[key];
        Json answer = Tokens(uid, users_[uid]["username"]);
        answer["created"] = !known;
        Reply(res, 200, answer);
    }

    // The HTTP server runs handlers on its own threads, so each one takes mutex_ first. The
    // helpers they call rely on that and must not lock again, since std::mutex is not recursive.
    void Routes(FakeHttpServer& s) {
        s.Post("/v1/auth/device", [this](const auto& req, auto& res) { SignIn("device", req, res); });
        s.Post("/v1/auth/custom", [this](const auto& req, auto& res) { SignIn("custom", req, res); });
        s.Post("/v1/auth/refresh", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(mutex_);
            if (!KeyOk(req, res)) return;
            const std::string refresh = Json::parse(req.body).value("refresh_token", "");
            // Checked before anything changes, so a rejected renewal neither counts nor issues
            // tokens.
            if (revoked_.count(refresh)) return Reply(res, 401, ErrorBody("unauthorized", "refresh token expired"));
            ++refreshes;
            const std::string uid = JwtUid(refresh);
            Reply(res, 200, Tokens(uid, users_.at(uid)["username"]));
        });
        s.Get("/v1/account", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(mutex_);
            auto uid = Caller(req, res);
            if (!uid) return;
            if (malformedAccount) return res.set_content("<html>gateway</html>", "text/html");
            Reply(res, 200, {{"user", users_.at(*uid)}});
        });
        s.Put("/v1/account", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(mutex_);
            auto uid = Caller(req, res);
            if (!uid) return;
            Json update = Json::parse(req.body);
            accountUpdates.push_back(update);
            // All other users are compared before the first field is written, so a conflict leaves
            // the account as it was. Skipping the caller's own entry lets a user send their
            // present name again.
            for (const auto& [id, user] : users_)
                if (id != *uid && update.contains("username") && user["username"] == update["username"])
                    return Reply(res, 409, ErrorBody("already_exists", "user name taken"));
            // Merges key by key: fields absent from the request keep their values, which is what
            // makes partial updates visible in a later read.
            for (const auto& [key, value] : update.items()) users_[*uid][key] = value;
            Reply(res, 200, Json::object());
        });
        s.Get("/v1/users", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(mutex_);
            if (!Caller(req, res)) return;
            std::set<std::string> ids, names;
            // Lists arrive as repeated query parameters, one value for each "ids" entry, so they
            // are read by index.
            for (size_t i = 0; i < req.get_param_value_count("ids"); ++i) ids.insert(req.get_param_value("ids", i));
            for (size_t i = 0; i < req.get_param_value_count("usernames"); ++i)
                names.insert(req.get_param_value("usernames", i));
            Json users = Json::array();
            // Going through the users instead of the requested values returns a user once even
            // when both id and name match, and drops unknown values without an error.
            for (const auto& [id, user] : users_)
                if (ids.count(id) || names.count(user["username"])) users.push_back(user);
            Reply(res, 200, {{"users", users}});
        });
        s.Post(R"(/v1/rpc/([^/]+))", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(mutex_);
            if (!Caller(req, res)) return;
            if (req.matches[1] != "submit_score_rpc") return Reply(res, 404, ErrorBody("not_found", "unknown rpc"));
            // The body is spliced in as raw text, not parsed and dumped, so the test can see
            // whether the payload arrived byte for byte.
            res.set_content("{\"echo\":" + req.body + "}", "application/json");
        });
        // The pattern has to match the whole path, so an address that continues with /around/ and
        // an owner id falls to the next route.
        s.Get(R"(/v1/leaderboards/(.+)/records)", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(mutex_);
            if (!Caller(req, res)) return;
            Json records = Json::array();
            // The name from the path is echoed back, which lets a test compare what the server
            // understood with what the caller passed.
            records.push_back({{"leaderboard_id", std::string(req.matches[1])}, {"owner_id", "uid-9"},
                               {"username", "zed"}, {"score", "1234"}, {"rank", "1"},
                               {"metadata", R"({"displayName":"Zed","avatarIndex":3})"}, {"update_time", "t1"}});
            // Differs from the first record on purpose of coverage: score and rank are JSON
            // numbers and several fields are absent, so the client has to cope with both shapes.
            records.push_back({{"owner_id", "uid-8"}, {"score", 999}, {"rank", 2}, {"metadata", "{}"}});
            Reply(res, 200, {{"records", records}, {"next_cursor", "page-2"}});
        });
        s.Get(R"(/v1/leaderboards/(.+)/records/around/(.+))",
              [this](const httplib::Request& req, httplib::Response& res) {
                  std::lock_guard lock(mutex_);
                  if (!Caller(req, res)) return;
                  // Echoes the owner from the path, so the test can tell that the user id landed
                  // in the right place.
                  Json record = {{"owner_id", std::string(req.matches[2])}, {"score", "77"}, {"rank", "5"}};
                  Reply(res, 200, {{"records", Json::array({record})}});
              });
    }

    // Guards the account and token containers, which handlers use on server threads and the test
    // thread uses through UserIdOf and Revoke.
    std::mutex mutex_;
    int64_t serial_ = 0;
    std::map<std::string, std::string> devices_;  // "kind:id" -> uid
    std::map<std::string, Json> users_;           // uid -> user
    // Auth tokens that Caller accepts, compared as whole text. Renewal adds one without removing
    // the older one.
    std::set<std::string> issued_;
    std::set<std::string> revoked_;
    // Declared last so that it is built after the containers and the mutex and destroyed before
    // them, as its handlers use both.
    FakeHttpServer server_;
};

// Members are built in the order backend, http, now, client, because the client's address needs
// the backend's port and the client works through http and reads now.
class HttpGameBackendClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        previousHook_ = Log::SetCapture([this](LogLevel, const std::string& line) { logs.push_back(line); });
    }
    void TearDown() override { Log::SetCapture(previousHook_); }

    BackendAddress Address(const std::string& key = kServerKey) {
        return {"http", backend.Host(), backend.Port(), key};
    }

    // Runs one call on `client` and polls until it answers.
    template <typename T, typename Start>
    BackendResult<T> Await(GameBackendClient& target, Start start) {
        // Stays empty until the callback runs, which separates "no answer yet" from an answer that
        // is a failure.
        std::optional<BackendResult<T>> result;
        start([&](const BackendResult<T>& r) { result = r; });
        // Answers have to come from Poll(), even for errors known at once such as a missing
        // address, so callers never re-enter their own code from within the call.
        EXPECT_FALSE(result.has_value()) << "answered inside the call";
        FakeHttpServer::PollUntil([&] { target.Poll(); }, [&] { return result.has_value(); });
        // If polling ends without an answer, the test gets a failure with status -1 rather than an
        // exception. Neither HTTP replies nor the network error, which has status 0, use that
        // value.
        return result.value_or(BackendResult<T>::Failure({-1, "test", "no answer"}));
    }

    // The default id has 16 characters, inside the backend's limits. EXPECT is used because a
    // failing ASSERT returns without a value and so does not compile in a function that returns
    // one.
    Session SignIn(const std::string& device = "device-0001-abcd") {
        auto r = Await<Session>(client, [&](auto done) { client.AuthenticateDevice(device, true, done); });
        EXPECT_TRUE(r.ok) << r.error.ToString();
        return r.value;
    }

    std::vector<FakeHttpServer::Received> RequestsTo(const std::string& path) {
        std::vector<FakeHttpServer::Received> out;
        // Keeps the order in which the backend lists its requests and matches the path exactly, so
        // GET and PUT on one path appear together.
        for (auto& r : backend.Requests())
            if (r.path == path) out.push_back(r);
        return out;
    }

    FakeBackend backend;
    CurlHttpClient http;
    // The clock of the client, fixed unless a test moves it. The backend stamps its tokens with
    // the real time, so the two can drift apart by the running time of a test.
    int64_t now = std::time(nullptr);
    HttpGameBackendClient client{http, Address(), {true, 60, 5, 5, [this] { return now; }}};
    // The hook that writes here captures the fixture and is replaced in TearDown, before the
    // members are destroyed.
    std::vector<std::string> logs;

private:
    Log::Hook previousHook_;
};

TEST_F(HttpGameBackendClientTest, DeviceSignInSendsTheServerKeyAndReadsTheTokenClaims) {
    Session first = SignIn("device-0001-abcd");
    EXPECT_TRUE(first.created);
    EXPECT_EQ(first.userId, backend.UserIdOf("device:device-0001-abcd"));
    EXPECT_EQ(first.userName, "user1");
    // The tolerance covers the gap between the fixture's start, when now was taken, and the moment
    // the backend made the token.
    EXPECT_NEAR(static_cast<double>(first.expiresAt), static_cast<double>(now + 7200), 5.0);
    EXPECT_NEAR(static_cast<double>(first.refreshExpiresAt), static_cast<double>(now + 30 * 86400), 5.0);
    EXPECT_FALSE(first.IsExpired(now));

    auto sent = RequestsTo("/v1/auth/device").at(0);
    EXPECT_EQ(sent.method, "POST");
    // The colon ends the user name and nothing follows it, because the password is empty.
    EXPECT_EQ(sent.Header("Authorization"), "Basic " + Base64::Encode(std::string_view(kServerKey + ":")));
    EXPECT_EQ(sent.Params("create"), std::vector<std::string>{"true"});
    EXPECT_EQ(Json::parse(sent.body), (Json{{"id", "device-0001-abcd"}}));

    // The same id signs in to the existing account, so the user id repeats while "created" turns
    // false.
    Session again = SignIn("device-0001-abcd");
    EXPECT_FALSE(again.created);
    EXPECT_EQ(again.userId, first.userId);
}

// One id is used for both kinds of sign-in. The backend stores them under "device:" and "custom:"
// keys, so the second call creates a new account instead of finding the first.
TEST_F(HttpGameBackendClientTest, CustomSignInUsesItsOwnAccount) {
    Session device = SignIn("shared-id-12345");
    auto custom = Await<Session>(client, [&](auto done) { client.AuthenticateCustom("shared-id-12345", true, done); });
    ASSERT_TRUE(custom.ok);
    EXPECT_TRUE(custom.value.created);
    EXPECT_NE(custom.value.userId, device.userId);
    EXPECT_EQ(RequestsTo("/v1/auth/custom").size(), 1u);
}

TEST_F(HttpGameBackendClientTest, SignInFailuresCarryStatusAndServerError) {
    HttpGameBackendClient wrongKey(http, Address("not-the-key"));
    struct Case {
        GameBackendClient* target;
        std::string id;
        bool create;
        int32_t status;
        std::string code, message;
    };
    // Each row fails a different check: the wrong key comes first, "short" has 5 characters where
    // 10 are needed, and the last id is long enough but unknown with creation turned off.
    const Case cases[] = {
        {&wrongKey, "device-0001-abcd", true, 401, "unauthorized", "bad server key"},
        {&client, "short", true, 400, "invalid_argument", "bad id"},
        {&client, "never-seen-device", false, 404, "not_found", "unknown device"},
    };
    for (const auto& c : cases) {
        auto r = Await<Session>(*c.target, [&](auto done) { c.target->AuthenticateDevice(c.id, c.create, done); });
        EXPECT_FALSE(r.ok) << c.id;
        EXPECT_EQ(r.error.status, c.status) << c.id;
        EXPECT_EQ(r.error.code, c.code) << c.id;
        EXPECT_EQ(r.error.message, c.message) << c.id;
    }
    // A rejected key must not show up in the log either, although this is the case where logging
    // it would be tempting.
    for (const auto& line : logs) EXPECT_EQ(line.find("not-the-key"), std::string::npos) << line;
}

TEST_F(HttpGameBackendClientTest, AccountReadAndPartialUpdateUseTheBearerToken) {
    Session session = SignIn();
    // The nullopt leaves the user name out of the request. The exact comparison of the JSON below
    // would fail on a null or empty "username", and the later read shows that user1 was kept.
    auto update = Await<BackendNothing>(client, [&](auto done) {
        client.UpdateAccount(session, {std::nullopt, "Ayşe", "4", "tr"}, done);
    });
    ASSERT_TRUE(update.ok) << update.error.ToString();
    EXPECT_EQ(backend.accountUpdates.back(), (Json{{"display_name", "Ayşe"}, {"avatar_url", "4"}, {"location", "tr"}}));

    auto account = Await<BackendAccount>(client, [&](auto done) { client.GetAccount(session, done); });
    ASSERT_TRUE(account.ok) << account.error.ToString();
    EXPECT_EQ(account.value.user.id, session.userId);
    EXPECT_EQ(account.value.user.username, "user1");
    EXPECT_EQ(account.value.user.displayName, "Ayşe");
    EXPECT_EQ(account.value.user.avatarUrl, "4");
    EXPECT_EQ(account.value.user.location, "tr");
    // The update and the read share this path, so back() picks the read, which was sent last.
    EXPECT_EQ(RequestsTo("/v1/account").back().Header("Authorization"), "Bearer " + session.authToken);
}

TEST_F(HttpGameBackendClientTest, TakenUserNameIsAConflict) {
    SignIn("device-other-0001");  // user1
    Session session = SignIn("device-mine-00001");
    // The empty braces are unset optionals, so the name is the only field given. It belongs to the
    // first account, and the second one is refused.
    auto r = Await<BackendNothing>(client, [&](auto done) { client.UpdateAccount(session, {"user1", {}, {}, {}}, done); });
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error.status, 409);
    EXPECT_EQ(r.error.code, "already_exists");
}

TEST_F(HttpGameBackendClientTest, UserLookUpSendsEveryIdAndName) {
    Session other = SignIn("device-other-0001");
    Session session = SignIn("device-mine-00001");
    // One user is found by id and the other by name, while the two unknown values add nothing and
    // cause no error. The '&' and the spaces in the last name would break the query string apart
    // if they were sent unescaped.
    auto r = Await<std::vector<BackendUser>>(client, [&](auto done) {
        client.GetUsers(session, {session.userId, "uid-unknown"}, {"user1", "nobody & co"}, done);
    });
    ASSERT_TRUE(r.ok) << r.error.ToString();
    std::set<std::string> ids;
    for (const auto& user : r.value) ids.insert(user.id);
    EXPECT_EQ(ids, (std::set<std::string>{other.userId, session.userId}));
    auto sent = RequestsTo("/v1/users").at(0);
    EXPECT_EQ(sent.Params("ids"), (std::vector<std::string>{session.userId, "uid-unknown"}));
    EXPECT_EQ(sent.Params("usernames"), (std::vector<std::string>{"user1", "nobody & co"}));
}

TEST_F(HttpGameBackendClientTest, RpcSendsThePayloadTextAndAnswersTheReplyText) {
    Session session = SignIn();
    // The keys are not in alphabetical order. Parsing and dumping the text with the default JSON
    // type would sort them, so the comparisons also catch a payload that was rebuilt on the way.
    const std::string payload = R"({"lifetimeScore":10,"periodicScore":1,"displayName":"A","avatarIndex":2,"regionSuffix":"en"})";
    auto r = Await<std::string>(client, [&](auto done) { client.Rpc(session, "submit_score_rpc", payload, done); });
    ASSERT_TRUE(r.ok) << r.error.ToString();
    EXPECT_EQ(r.value, "{\"echo\":" + payload + "}");
    EXPECT_EQ(RequestsTo("/v1/rpc/submit_score_rpc").at(0).body, payload);
    // Each call carries a key of its own, so the server can tell a repeat from a new submission.
    Await<std::string>(client, [&](auto done) { client.Rpc(session, "submit_score_rpc", payload, done); });
    auto sent = RequestsTo("/v1/rpc/submit_score_rpc");
    ASSERT_EQ(sent.size(), 2u);
    // Only the length and the difference between two calls are checked, even though the payloads
    // are identical.
    EXPECT_EQ(sent[0].Header("Idempotency-Key").size(), 32u);
    EXPECT_NE(sent[0].Header("Idempotency-Key"), sent[1].Header("Idempotency-Key"));

    auto unknown = Await<std::string>(client, [&](auto done) { client.Rpc(session, "no_such_rpc", "{}", done); });
    EXPECT_FALSE(unknown.ok);
    EXPECT_EQ(unknown.error.status, 404);
}

TEST_F(HttpGameBackendClientTest, LeaderboardTopPageAndAroundOwner) {
    Session session = SignIn();
    auto top = Await<LeaderboardRecordList>(client, [&](auto done) {
        client.ListLeaderboardRecords(session, "regional_lifetime_leaderboard_en", 50, "page-1", done);
    });
    ASSERT_TRUE(top.ok) << top.error.ToString();
    ASSERT_EQ(top.value.records.size(), 2u);
    const auto& first = top.value.records[0];
    EXPECT_EQ(first.leaderboardId, "regional_lifetime_leaderboard_en");
    EXPECT_EQ(first.ownerId, "uid-9");
    EXPECT_EQ(first.score, "1234");
    EXPECT_EQ(first.rank, "1");
    EXPECT_EQ(Json::parse(first.metadata)["displayName"], "Zed");
    EXPECT_EQ(top.value.records[1].score, "999");  // a number is read as its decimal text
    EXPECT_EQ(top.value.nextCursor, "page-2");
    // The page size and cursor are checked on the recorded request, because the fake returns the
    // same two records whatever is asked for.
    auto sent = RequestsTo("/v1/leaderboards/regional_lifetime_leaderboard_en/records").at(0);
    EXPECT_EQ(sent.Params("limit"), std::vector<std::string>{"50"});
    EXPECT_EQ(sent.Params("cursor"), std::vector<std::string>{"page-1"});

    auto around = Await<LeaderboardRecordList>(client, [&](auto done) {
        client.ListLeaderboardRecordsAroundOwner(session, "regional_periodic_leaderboard_en", session.userId, 10, done);
    });
    ASSERT_TRUE(around.ok) << around.error.ToString();
    ASSERT_EQ(around.value.records.size(), 1u);
    EXPECT_EQ(around.value.records[0].ownerId, session.userId);
    EXPECT_EQ(around.value.records[0].rank, "5");
}

// Each name holds something with a meaning in URLs: dot segments, a slash, '?', '#' or bytes
// outside ASCII. Unescaped, it would change the path or be cut short; the echoed leaderboard id
// shows that it arrived whole.
TEST_F(HttpGameBackendClientTest, NamesInPathsStayOnePathSegment) {
    Session session = SignIn();
    for (const std::string id : {"..", ".", "../../account?x=1", "a/b#c", "lig\xC3\xA9"}) {
        auto r = Await<LeaderboardRecordList>(client, [&](auto done) {
            client.ListLeaderboardRecords(session, id, 5, "", done);
        });
        ASSERT_TRUE(r.ok) << id << ": " << r.error.ToString();
        EXPECT_EQ(r.value.records.at(0).leaderboardId, id);
    }
    EXPECT_TRUE(RequestsTo("/v1/account").empty());
}

TEST_F(HttpGameBackendClientTest, ExpiringSessionIsRenewedOnceBeforeTheCalls) {
    Session session = SignIn();
    std::vector<Session> renewed;
    client.SetSessionRenewedHandler([&](const Session& s) { renewed.push_back(s); });
    now = session.expiresAt - 30;  // inside the renewal margin

    int answered = 0;
    // Both calls start before the first poll, so the second one finds the renewal still under way
    // and has to share it. Adding r.ok counts successes only, so two good answers give 2.
    client.GetAccount(session, [&](const auto& r) { answered += r.ok; });
    client.GetAccount(session, [&](const auto& r) { answered += r.ok; });
    FakeHttpServer::PollUntil([&] { client.Poll(); }, [&] { return answered == 2; });
    EXPECT_EQ(answered, 2);
    EXPECT_EQ(backend.refreshes, 1);
    ASSERT_FALSE(renewed.empty());
    EXPECT_NE(renewed[0].authToken, session.authToken);
    EXPECT_EQ(renewed[0].userId, session.userId);
    // No account request may go out with the old token: both had to wait for the renewal.
    for (const auto& request : RequestsTo("/v1/account"))
        EXPECT_EQ(request.Header("Authorization"), "Bearer " + renewed[0].authToken);
    // Renewal is authorised by the server key, not by the session's bearer token.
    EXPECT_EQ(RequestsTo("/v1/auth/refresh").at(0).Header("Authorization"),
              HttpAuth::Basic(kServerKey, "").second);
}

TEST_F(HttpGameBackendClientTest, ExpiredSessionWithRejectedRefreshFailsWithoutTheCall) {
    Session session = SignIn();
    backend.Revoke(session.refreshToken);
    // One second past expiry the auth token is of no use to the client, so the call depends wholly
    // on the renewal, which the backend refuses. That 401 is what the account callback receives,
    // and no account request is sent.
    now = session.expiresAt + 1;
    auto r = Await<BackendAccount>(client, [&](auto done) { client.GetAccount(session, done); });
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error.status, 401);
    EXPECT_EQ(r.error.message, "refresh token expired");
    EXPECT_TRUE(RequestsTo("/v1/account").empty());

    auto explicitRefresh = Await<Session>(client, [&](auto done) { client.RefreshSession(session, done); });
    EXPECT_FALSE(explicitRefresh.ok);
    EXPECT_EQ(explicitRefresh.error.status, 401);
}

TEST_F(HttpGameBackendClientTest, ExplicitRefreshGivesNewTokensOfTheSameUser) {
    Session session = SignIn();
    auto r = Await<Session>(client, [&](auto done) { client.RefreshSession(session, done); });
    ASSERT_TRUE(r.ok) << r.error.ToString();
    EXPECT_EQ(r.value.userId, session.userId);
    // Both tokens may be made within one second; they differ through the running number in their
    // claims.
    EXPECT_NE(r.value.authToken, session.authToken);
    EXPECT_FALSE(r.value.refreshToken.empty());
    EXPECT_EQ(Json::parse(RequestsTo("/v1/auth/refresh").at(0).body)["refresh_token"], session.refreshToken);
}

// Separates three kinds of failure: a reply that cannot be read keeps its HTTP status of 200, a
// connection that cannot be made has status 0, and an empty host has an error code of its own.
TEST_F(HttpGameBackendClientTest, TransportAndAnswerFailures) {
    Session session = SignIn();
    backend.malformedAccount = true;
    auto malformed = Await<BackendAccount>(client, [&](auto done) { client.GetAccount(session, done); });
    EXPECT_FALSE(malformed.ok);
    EXPECT_EQ(malformed.error.status, 200);
    EXPECT_EQ(malformed.error.code, "bad_answer");

    HttpGameBackendClient nowhere(http, {"http", "127.0.0.1", 1, kServerKey});
    auto refused = Await<Session>(nowhere, [&](auto done) { nowhere.AuthenticateDevice("device-0001-abcd", true, done); });
    EXPECT_FALSE(refused.ok);
    EXPECT_EQ(refused.error.status, 0);
    EXPECT_EQ(refused.error.code, "network");

    HttpGameBackendClient unset(http, {"http", "", 7350, kServerKey});
    auto offline = Await<Session>(unset, [&](auto done) { unset.AuthenticateDevice("device-0001-abcd", true, done); });
    EXPECT_FALSE(offline.ok);
    EXPECT_EQ(offline.error.code, "no_address");

    for (const auto& line : logs) {
        EXPECT_EQ(line.find(kServerKey), std::string::npos) << line;
        EXPECT_EQ(line.find(session.authToken), std::string::npos) << line;
    }
    // Without this, the search for the key and token above would also pass if nothing had been
    // logged.
    EXPECT_FALSE(logs.empty());
}

TEST_F(HttpGameBackendClientTest, DestroyedClientNeverCallsBack) {
    bool called = false;
    {
        HttpGameBackendClient shortLived(http, Address());
        shortLived.AuthenticateDevice("device-0001-abcd", true, [&](const auto&) { called = true; });
    }
    // The shared HTTP client outlives the destroyed one, so it is polled directly until no request
    // is pending. Only then has a leftover callback had its chance to run.
    FakeHttpServer::PollUntil([&] { http.Poll(); }, [&] { return http.PendingCount() == 0; });
    EXPECT_FALSE(called);
}

}  // namespace
}  // namespace platform
