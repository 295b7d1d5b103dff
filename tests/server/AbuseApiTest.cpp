// What the API does against players and scripts that bend its rules:
// retried submissions, reused refresh tokens, look-alike user names,
// duplicate JSON keys, impossible scores, and floods of events and links.
#include "server/src/Crypto.h"
#include "server/src/JsonWebToken.h"
#include "tests/server/ApiTestBase.h"

#include <atomic>
#include <thread>

namespace server::test {
namespace {

class AbuseApi : public ApiTest {
protected:
    Settings MakeSettings() override {
        Settings s = TestServer::DefaultSettings();
        s.maxLifetimeStep = 50;
        s.submissionLimit = {5, 5};
        s.eventsPerInstallPerDay = 10;
        s.linksPerAddressPerDay = 2;
        s.eventsPerAddressPerDay = 25;
        s.attributionsPerAddressPerDay = 3;
        s.eventRetentionDays = 1;
        s.linkRetentionDays = 3;
        s.idempotencySeconds = 3600;
        return s;
    }
    httplib::Result SubmitWithKey(const std::string& token, const nlohmann::json& payload, const std::string& key) {
        auto headers = TestServer::BearerHeaders(token);
        headers.emplace("Idempotency-Key", key);
        return server->Client().Post("/v1/rpc/submit_score_rpc", headers, payload.dump(), "application/json");
    }
    httplib::Result Refresh(const std::string& refreshToken) {
        return server->Client().Post("/v1/auth/refresh", server->KeyHeaders(),
                                     nlohmann::json{{"refresh_token", refreshToken}}.dump(), "application/json");
    }
    httplib::Result Rename(const std::string& token, const std::string& name) {
        return server->Client().Put("/v1/account", TestServer::BearerHeaders(token),
                                    nlohmann::json{{"username", name}}.dump(), "application/json");
    }
};

TEST_P(AbuseApi, ARetriedSubmissionWithItsKeyCountsOnceAndAnswersTheFirstResult) {
    SignedIn p = server->SignIn("device-retry-0001");
    auto first = SubmitWithKey(p.token, TestServer::Payload(10, 2), "level-end-7f3a");
    ASSERT_EQ(first->status, 200) << first->body;
    auto again = SubmitWithKey(p.token, TestServer::Payload(10, 2), "level-end-7f3a");
    ASSERT_EQ(again->status, 200) << again->body;
    // The whole body is compared, so a repeat has to return the first answer and not a fresh
    // reading of the scores. A second count would also show as a periodic score of 4.
    EXPECT_EQ(Json(again), Json(first));
    EXPECT_EQ(Json(again)["periodic"]["score"], 2);
    // Another key is another submission.
    auto next = SubmitWithKey(p.token, TestServer::Payload(10, 2), "level-end-8c21");
    EXPECT_EQ(Json(next)["periodic"]["score"], 4);
    // Keys are per player: another player's same key is not a repeat.
    SignedIn q = server->SignIn("device-retry-0002");
    EXPECT_EQ(Json(SubmitWithKey(q.token, TestServer::Payload(3, 1), "level-end-7f3a"))["periodic"]["score"], 1);
    // Past its lifetime a key counts again.
    server->Clock().AdvanceSeconds(3601);
    // 3601 s is one second past the 3600 s lifetime. The score goes from 4 to 6, so the same key
    // now adds its 2 again.
    EXPECT_EQ(Json(SubmitWithKey(p.token, TestServer::Payload(10, 2), "level-end-7f3a"))["periodic"]["score"], 6);
    // A space, a key of 65 characters and letters outside ASCII are each refused as malformed.
    for (const std::string& bad : std::vector<std::string>{"has space", std::string(65, 'k'), "ключ"})
        EXPECT_EQ(SubmitWithKey(p.token, TestServer::Payload(10, 2), bad)->status, 400) << bad;
}

TEST_P(AbuseApi, RefreshTokensWorkOnceAndAReuseRevokesTheChain) {
    SignedIn p = server->SignIn("device-refresh-0001");
    auto first = Refresh(p.refreshToken);
    ASSERT_EQ(first->status, 200) << first->body;
    std::string second = Json(first)["refresh_token"];
    EXPECT_NE(second, p.refreshToken);
    // The spent token comes back (a copy someone took): refused, and the
    // chain it belongs to is revoked, so the newer token fails too.
    EXPECT_EQ(Refresh(p.refreshToken)->status, 401);
    // This token was never used, so only the revocation of its chain can explain the refusal.
    EXPECT_EQ(Refresh(second)->status, 401);
    // The device signs in again and gets a fresh chain.
    SignedIn again = server->SignIn("device-refresh-0001");
    // The same device id leads back to the same account: revoking a chain ends a session, not the
    // player.
    EXPECT_EQ(again.userId, p.userId);
    EXPECT_EQ(Refresh(again.refreshToken)->status, 200);
}

TEST_P(AbuseApi, ARevokedChainRefusesATokenOfItStoredAfterTheRevocation) {
    SignedIn p = server->SignIn("device-refresh-0002");
    auto family = (*JsonWebToken::DecodeUnverified(p.refreshToken))["fam"].get<std::string>();
    ASSERT_EQ(Refresh(p.refreshToken)->status, 200);
    ASSERT_EQ(Refresh(p.refreshToken)->status, 401);  // the reuse revokes the chain
    // A token of that chain whose row lands only now, as the winner of a
    // race stores its new token after the loser's revocation.
    JsonWebToken signer(server->Server().GetStorage().LoadOrCreateSecret("token_signing_key", "unused"));
    int64_t now = server->Clock().NowSeconds();
    std::string late = signer.Sign(
        {{"uid", p.userId}, {"exp", now + 3600}, {"iat", now}, {"typ", "refresh"}, {"fam", family}, {"jti", "late01"}});
    server->Server().GetStorage().StoreRefreshToken(Crypto::Hex(Crypto::Sha256(late)), family, p.userId,
                                                    (now + 3600) * 1000000);
    EXPECT_EQ(Refresh(late)->status, 401);
}

// Two uses of one token at once: whichever wins, the loser's reuse revokes
// the chain, and the winner's new token must be refused from then on.
TEST_P(AbuseApi, TwoUsesOfOneRefreshTokenAtOnceLeaveNoLiveToken) {
    int doubleSpends = 0, liveAfterRevocation = 0;
    for (int round = 0; round < 40; ++round) {
        SignedIn p = server->SignIn("device-race-" + std::to_string(1000 + round));
        int status[2] = {0, 0};
        std::string next[2];
        std::vector<std::thread> racers;
        for (int k = 0; k < 2; ++k)
            racers.emplace_back([&, k] {
                auto r = Refresh(p.refreshToken);
                status[k] = r ? r->status : 0;
                if (status[k] == 200) next[k] = Json(r)["refresh_token"];
            });
        for (auto& t : racers) t.join();
        if (status[0] == 200 && status[1] == 200) ++doubleSpends;
        for (int k = 0; k < 2; ++k)
            if (status[k] == 200 && Refresh(next[k])->status != 401) ++liveAfterRevocation;
    }
    EXPECT_EQ(doubleSpends, 0);
    EXPECT_EQ(liveAfterRevocation, 0);
}

TEST_P(AbuseApi, ARefreshTokenFromBeforeChainsIsTakenOnceThenRefused) {
    SignedIn p = server->SignIn("device-legacy-0001");
    // Takes the signing key from the server's own storage, so the token made here passes its
    // signature check.
    JsonWebToken signer(server->Server().GetStorage().LoadOrCreateSecret("token_signing_key", "unused"));
    int64_t now = server->Clock().NowSeconds();
    // Carries the user, the times and the type but nothing that names a chain. The server has to
    // accept it once and still recognise it when it returns.
    std::string legacy = signer.Sign({{"uid", p.userId}, {"exp", now + 3600}, {"iat", now}, {"typ", "refresh"}});
    auto first = Refresh(legacy);
    ASSERT_EQ(first->status, 200) << first->body;
    EXPECT_EQ(Refresh(legacy)->status, 401);
    EXPECT_EQ(Refresh(Json(first)["refresh_token"])->status, 401);  // its new chain went with it
}

TEST_P(AbuseApi, LookAlikeUserNamesAreRefused) {
    SignedIn owner = server->SignIn("device-names-0001");
    ASSERT_EQ(Rename(owner.token, "admin")->status, 200);
    ASSERT_EQ(Rename(server->SignIn("device-names-0002").token, "modern")->status, 200);
    // "асе", all Cyrillic, is a name of its own, which the Latin "ace" then looks like.
    ASSERT_EQ(Rename(server->SignIn("device-names-0004").token, "\xD0\xB0\xD1\x81\xD0\xB5")->status, 200);
    // This player holds none of the contested names, so each 409 below comes from somebody else's
    // account.
    SignedIn other = server->SignIn("device-names-0003");
    struct Case {
        std::string name;
        int status;
    };
    // 400 turns down the name itself, whoever owns what, while 409 means it reads like a name
    // already taken. The first literal is split because d is a hex digit and would be swallowed by
    // the escape before it.
    const std::vector<Case> cases = {
        {"\xD0\xB0" "dmin", 400},                // Cyrillic а among Latin letters: mixed scripts
        {"ace", 409},
        {"ADMIN", 409},                          // case
        {"rnodern", 409},                        // "rn" reads as "m"
        {"admin\xE2\x80\x8B", 400},              // an invisible zero-width space is no letter
        {"\xCE\xB1\xCE\xB8\xCE\xAE\xCE\xBD\xCE\xB1", 200},  // Greek, one script
    };
    for (const auto& c : cases) {
        auto res = Rename(other.token, c.name);
        ASSERT_TRUE(res) << c.name;
        EXPECT_EQ(res->status, c.status) << c.name << ": " << res->body;
        if (c.status == 409) {
            EXPECT_EQ(ErrorCode(res), "conflict");
        }
    }
}

TEST_P(AbuseApi, DuplicateJsonKeysAreRefused) {
    SignedIn p = server->SignIn("device-dupkeys-01");
    // The bodies are written as raw text because a nlohmann::json object holds one value per key
    // and could not express the repeat.
    auto events = server->Client().Post("/v1/events", server->KeyHeaders(),
                                        R"({"install_id":"a","events":[],"install_id":"b"})", "application/json");
    EXPECT_EQ(events->status, 400);
    // The two periodicScore values differ, so taking either one would be a guess; the request is
    // refused instead.
    auto score = server->Client().Post(
        "/v1/rpc/submit_score_rpc", TestServer::BearerHeaders(p.token),
        R"({"lifetimeScore":5,"periodicScore":1,"displayName":"x","avatarIndex":0,"regionSuffix":"en","periodicScore":2})",
        "application/json");
    EXPECT_EQ(score->status, 400);
    // Equal keys in different objects are fine.
    auto nested = server->Client().Post("/v1/events", server->KeyHeaders(),
                                        R"({"install_id":"a","events":[{"name":"n","params":{"name":1}}]})",
                                        "application/json");
    EXPECT_EQ(nested->status, 204);
}

TEST_P(AbuseApi, ScoresGrowByAtMostOneStepAndSubmissionsAreRateLimited) {
    // Created before the first request so that the capped and refused lines checked at the end are
    // both caught.
    LogCapture log;
    SignedIn p = server->SignIn("device-cheater-01");
    auto first = server->Submit(p.token, TestServer::Payload(9999999, 2));
    // A claim far above the limit is cut down, not rejected: 0 + 50, then 50 + 50. The third
    // claim, 120, lies within 100 + 50 and is taken as it is.
    EXPECT_EQ(Json(first)["lifetime"]["score"], 50);
    EXPECT_EQ(Json(server->Submit(p.token, TestServer::Payload(9999999, 2)))["lifetime"]["score"], 100);
    EXPECT_EQ(Json(server->Submit(p.token, TestServer::Payload(120, 2)))["lifetime"]["score"], 120);
    EXPECT_EQ(Json(server->Submit(p.token, TestServer::Payload(5, 2)))["lifetime"]["score"], 120);  // best stays
    // The fifth submission is the last the limit of 5 allows. The sixth is refused although its
    // score is plausible, so the limit counts requests and not what they claim.
    EXPECT_EQ(server->Submit(p.token, TestServer::Payload(121, 2))->status, 200);
    auto refused = server->Submit(p.token, TestServer::Payload(122, 2));
    EXPECT_EQ(refused->status, 429);
    EXPECT_EQ(ErrorCode(refused), "rate_limited");
    // Another player has a bucket of their own; a minute later there is room again.
    EXPECT_EQ(server->Submit(server->SignIn("device-honest-001").token, TestServer::Payload(3, 1))->status, 200);
    server->Clock().AdvanceSeconds(60);
    EXPECT_EQ(server->Submit(p.token, TestServer::Payload(122, 2))->status, 200);
    EXPECT_NE(log.All().find("lifetime score capped"), std::string::npos) << log.All();
    EXPECT_NE(log.All().find("refused (429)"), std::string::npos) << log.All();
}

TEST_P(AbuseApi, EventsAndLinksHaveDailyQuotasAndARetentionPeriod) {
    auto post = [&](const std::string& install, int count) {
        nlohmann::json events = nlohmann::json::array();
        for (int i = 0; i < count; ++i) events.push_back({{"name", "level_end"}, {"params", {{"i", i}}}});
        return server->Client()
            .Post("/v1/events", server->KeyHeaders(), nlohmann::json{{"install_id", install}, {"events", events}}.dump(),
                  "application/json")
            ->status;
    };
    EXPECT_EQ(post("install-a", 8), 204);
    // 8 + 3 would pass the quota of 10, so the batch is refused whole. None of it may count, or
    // the 2 events that follow would no longer fit.
    EXPECT_EQ(post("install-a", 3), 429);
    EXPECT_EQ(post("install-a", 2), 204);
    EXPECT_EQ(post("install-b", 10), 204);
    auto link = [&] {
        return server->Client().Post("/v1/links", server->KeyHeaders(),
                                     R"({"long_link":"https://play.example.test/c?w=1","params":{}})",
                                     "application/json");
    };
    auto madeLink = link();
    ASSERT_EQ(madeLink->status, 200);
    std::string shortLink = Json(madeLink)["short_link"];
    // Keeps just the path, because the test client asks its own server and not the host named in
    // the link.
    std::string path = shortLink.substr(shortLink.find("/l/"));
    EXPECT_EQ(link()->status, 200);
    // The third link of the day from one address, where two are allowed.
    EXPECT_EQ(link()->status, 429);

    // A day on the quotas start again; past the retention periods rows go.
    server->Clock().AdvanceSeconds(2 * 86400);
    // Posted before the cleanup runs, which shows that the quota looks at the day and does not
    // wait for old rows to be deleted.
    EXPECT_EQ(post("install-a", 10), 204);
    EXPECT_EQ(link()->status, 200);
    Storage& storage = server->Server().GetStorage();
    // The 20 are the ten events of each install from two days ago. Other expired rows may go in
    // the same run, so this is a lower bound.
    EXPECT_GE(server->Server().Retention().RunOnce(), 20);
    // What is left are the ten events posted after the clock moved.
    EXPECT_EQ(storage.CountEventsSince("install-a", 0), 10);
    EXPECT_EQ(storage.CountEventsSince("install-b", 0), 0);
    // Two days old and within its three, the link still redirects. Two more days make it four, and
    // after the next cleanup it is gone.
    EXPECT_EQ(server->Client().Get(path.c_str())->status, 302);
    server->Clock().AdvanceSeconds(2 * 86400);
    server->Server().Retention().RunOnce();
    EXPECT_EQ(server->Client().Get(path.c_str())->status, 404);
}

// Counting and storing used to be two steps: calls at the same moment all
// counted below the quota and all stored (a quota of 20 gave 27 links).
TEST_P(AbuseApi, QuotasHoldForCallsAtTheSameMoment) {
    auto at_once = [&](const std::string& path, const std::string& body) {
        std::atomic<int> accepted{0};
        std::vector<std::thread> callers;
        for (int i = 0; i < 12; ++i)
            callers.emplace_back([&] {
                auto r = server->Client().Post(path.c_str(), server->KeyHeaders(), body, "application/json");
                if (r && r->status / 100 == 2) ++accepted;
            });
        for (auto& t : callers) t.join();
        return accepted.load();
    };
    EXPECT_EQ(at_once("/v1/links", R"({"long_link":"https://play.example.test/c?w=1"})"), 2);
    EXPECT_EQ(at_once("/v1/events", R"({"install_id":"install-race","events":[{"name":"level_end"}]})"), 10);
}

// The install id is the caller's to choose: a fresh one per call used to
// escape the event quota. The address is counted too, for attributions as well.
TEST_P(AbuseApi, EventsAndAttributionsAreLimitedPerAddressWhateverTheInstallId) {
    int call = 0;
    auto post = [&](const std::string& path, int count) {
        nlohmann::json body = {{"install_id", "install-fresh-" + std::to_string(++call)}, {"token", "t"}};
        body["events"] = nlohmann::json::array();
        for (int i = 0; i < count; ++i) body["events"].push_back({{"name", "level_end"}});
        return server->Client().Post(path.c_str(), server->KeyHeaders(), body.dump(), "application/json")->status;
    };
    const std::vector<std::pair<int, int>> events = {{10, 204}, {10, 204}, {10, 429}, {5, 204}, {1, 429}};
    for (auto [count, status] : events) EXPECT_EQ(post("/v1/events", count), status) << count;
    for (int status : {204, 204, 204, 429}) EXPECT_EQ(post("/v1/attribution", 0), status);
    server->Clock().AdvanceSeconds(86400);
    EXPECT_EQ(post("/v1/events", 10), 204);
    EXPECT_EQ(post("/v1/attribution", 0), 204);
}

// TEST_P only defines the cases; this supplies the parameter values they run with.
WV_INSTANTIATE_BACKENDS(AbuseApi);

}  // namespace
}  // namespace server::test
