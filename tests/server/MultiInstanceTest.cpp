// Two server instances on one PostgreSQL database behave as one service.
#include "tests/server/ApiTestBase.h"

namespace server::test {
namespace {

TEST(MultiInstance, AScoreSubmittedThroughOneInstanceIsReadThroughTheOther) {
    if (!PostgresCluster::Instance().Available())
        GTEST_SKIP() << "PostgreSQL cluster unavailable: " << PostgresCluster::Instance().Reason();
    TestServer first(Backend::Postgres);
    TestServer second(Backend::Postgres, TestServer::DefaultSettings(), first.DbUrl());

    SignedIn player = first.SignIn("device-multi-0001");
    ASSERT_EQ(first.Submit(player.token, TestServer::Payload(42, 2, "de", "Jonas"))->status, 200);

    // The signing secret lives in the database, so the other instance accepts the session.
    auto records = second.GetJson(player.token, "/v1/leaderboards/regional_lifetime_leaderboard_de/records");
    ASSERT_EQ(records["records"].size(), 1u) << records.dump();
    EXPECT_EQ(records["records"][0]["owner_id"], player.userId);
    EXPECT_EQ(records["records"][0]["score"], "42");
    SignedIn again = second.SignIn("device-multi-0001");
    EXPECT_FALSE(again.created);
    EXPECT_EQ(again.userId, player.userId);
}

// Both instances serve one set of boards: submissions through either are
// ranked together, a retry that lands on the other instance counts once, and
// a refresh token spent on one is spent on the other.
TEST(MultiInstance, TwoInstancesServeTheSameBoardsKeysAndSessions) {
    if (!PostgresCluster::Instance().Available())
        GTEST_SKIP() << "PostgreSQL cluster unavailable: " << PostgresCluster::Instance().Reason();
    TestServer a(Backend::Postgres);
    TestServer b(Backend::Postgres, TestServer::DefaultSettings(), a.DbUrl());
    std::vector<SignedIn> players;
    for (int i = 0; i < 6; ++i) {
        TestServer& via = i % 2 ? b : a;
        players.push_back(via.SignIn("device-shared-" + std::to_string(1000 + i)));
        auto res = via.Submit(players.back().token, TestServer::Payload(10 * (i + 1), 1));
        ASSERT_EQ(res->status, 200) << res->body;
    }
    const std::string board = "/v1/leaderboards/regional_lifetime_leaderboard_en/records?limit=10";
    auto fromA = a.GetJson(players[0].token, board)["records"];
    auto fromB = b.GetJson(players[1].token, board)["records"];
    ASSERT_EQ(fromA.size(), 6u);
    EXPECT_EQ(fromA, fromB);
    EXPECT_EQ(fromA[0]["owner_id"], players[5].userId);
    EXPECT_EQ(fromA[0]["rank"], "1");

    auto withKey = [](TestServer& via, const SignedIn& p) {
        auto headers = TestServer::BearerHeaders(p.token);
        headers.emplace("Idempotency-Key", "retry-across-instances");
        auto res = via.Client().Post("/v1/rpc/submit_score_rpc", headers, TestServer::Payload(70, 2).dump(),
                                     "application/json");
        return nlohmann::json::parse(res->body);
    };
    auto first = withKey(a, players[0]);
    auto retried = withKey(b, players[0]);
    EXPECT_EQ(first["periodic"]["score"], 3);
    EXPECT_EQ(retried, first);

    auto refresh = [](TestServer& via, const std::string& token) {
        return via.Client()
            .Post("/v1/auth/refresh", via.KeyHeaders(), nlohmann::json{{"refresh_token", token}}.dump(),
                  "application/json")
            ->status;
    };
    EXPECT_EQ(refresh(a, players[2].refreshToken), 200);
    EXPECT_EQ(refresh(b, players[2].refreshToken), 401);
}

}  // namespace
}  // namespace server::test
