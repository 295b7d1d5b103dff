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

}  // namespace
}  // namespace server::test
