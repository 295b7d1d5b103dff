/*
 * Holds the in-memory backend to the session, account and leaderboard rules that game tests rely
 * on. Calls are started through Await, which checks that nothing is answered inside the call and
 * then polls once to collect the answer. Time is a plain field of the backend, so the tests reach
 * an expiry by setting it rather than by waiting.
 */
#include <gtest/gtest.h>

#include <optional>

#include "tests/support/FakeGameBackendClient.h"

namespace platform {
namespace {

// The fake stands in for the server in game tests, so it must keep the
// server's rules on sessions.
class FakeGameBackendClientTest : public ::testing::Test {
protected:
    // T cannot be deduced from the arguments, so callers name it. One Poll has to be enough, as
    // value() throws when no answer has come by then.
    template <typename T, typename Start>
    BackendResult<T> Await(Start start) {
        std::optional<BackendResult<T>> result;
        start([&](const BackendResult<T>& r) { result = r; });
        EXPECT_FALSE(result) << "answered inside the call";
        backend.Poll();
        return result.value();
    }

    FakeGameBackendClient backend;
};

TEST_F(FakeGameBackendClientTest, SessionsFollowTheServerRules) {
    auto signIn = Await<Session>([&](auto done) { backend.AuthenticateDevice("device-abcdef-1", true, done); });
    ASSERT_TRUE(signIn.ok);
    const Session session = signIn.value;
    EXPECT_TRUE(session.created);
    auto restored = Session::Restore(session.authToken, session.refreshToken);
    ASSERT_TRUE(restored);
    EXPECT_EQ(restored->userId, backend.UserIdOfDevice("device-abcdef-1"));
    EXPECT_EQ(restored->expiresAt, backend.now + backend.authLifetime);

    EXPECT_TRUE(Await<BackendAccount>([&](auto done) { backend.GetAccount(session, done); }).ok);
    // Expiry is inclusive, so the token already fails at exactly this second.
    backend.now = session.expiresAt;
    EXPECT_EQ(Await<BackendAccount>([&](auto done) { backend.GetAccount(session, done); }).error.status, 401);

    // The refresh token outlives the session token, so the expired session can still be renewed.
    auto refreshed = Await<Session>([&](auto done) { backend.RefreshSession(session, done); });
    ASSERT_TRUE(refreshed.ok);
    EXPECT_TRUE(Await<BackendAccount>([&](auto done) { backend.GetAccount(refreshed.value, done); }).ok);

    backend.RevokeRefreshToken(refreshed.value.refreshToken);
    EXPECT_EQ(Await<Session>([&](auto done) { backend.RefreshSession(refreshed.value, done); }).error.status, 401);

    // The renewed session is still valid at this time, so the 503 can only come from this entry.
    backend.failures["GetAccount"] = {503, "unavailable", "down"};
    EXPECT_EQ(Await<BackendAccount>([&](auto done) { backend.GetAccount(refreshed.value, done); }).error.status, 503);
}

TEST_F(FakeGameBackendClientTest, UserNamesAreUniqueIgnoringCaseAndBoardsPage) {
    auto a = Await<Session>([&](auto done) { backend.AuthenticateDevice("device-aaaaaaa-1", true, done); }).value;
    auto b = Await<Session>([&](auto done) { backend.AuthenticateDevice("device-bbbbbbb-1", true, done); }).value;
    EXPECT_TRUE(Await<BackendNothing>([&](auto done) { backend.UpdateAccount(a, {"Ayla", {}, {}, {}}, done); }).ok);
    // Differs from the taken name only in case, which is a conflict.
    EXPECT_EQ(Await<BackendNothing>([&](auto done) { backend.UpdateAccount(b, {"aYLA", {}, {}, {}}, done); }).error.status,
              409);

    // Fills the board with owners o0 to o4, scores 100 down to 96 and ranks 1 to 5.
    for (int i = 0; i < 5; ++i)
        backend.boards["board"].push_back({"board", "o" + std::to_string(i), "", std::to_string(100 - i),
                                           std::to_string(i + 1), "{}", ""});
    // A limit of 2 returns o0 and o1, so the cursor has to continue at o2.
    auto page = Await<LeaderboardRecordList>([&](auto done) { backend.ListLeaderboardRecords(a, "board", 2, "", done); });
    ASSERT_EQ(page.value.records.size(), 2u);
    auto next = Await<LeaderboardRecordList>(
        [&](auto done) { backend.ListLeaderboardRecords(a, "board", 2, page.value.nextCursor, done); });
    EXPECT_EQ(next.value.records.at(0).ownerId, "o2");
    // o4 is last on the board, so there is nothing below it and the window has to end with it.
    auto around = Await<LeaderboardRecordList>(
        [&](auto done) { backend.ListLeaderboardRecordsAroundOwner(a, "board", "o4", 3, done); });
    EXPECT_EQ(around.value.records.back().ownerId, "o4");
}

}  // namespace
}  // namespace platform
