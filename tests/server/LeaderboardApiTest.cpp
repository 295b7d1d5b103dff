// Score submission and board reads over HTTP against the real server.
#include "tests/server/ApiTestBase.h"

namespace server::test {
namespace {

const std::string kLifetime = "/v1/leaderboards/regional_lifetime_leaderboard_en/records";
const std::string kPeriodic = "/v1/leaderboards/regional_periodic_leaderboard_en/records";

class LeaderboardApi : public ApiTest {
protected:
    // Signs in `count` players; player i submits lifetime scores[i], one
    // second apart, so earlier players have the earlier update.
    std::vector<SignedIn> Players(const std::vector<int>& scores) {
        std::vector<SignedIn> players;
        for (size_t i = 0; i < scores.size(); ++i) {
            players.push_back(server->SignIn("device-board-" + std::to_string(100 + i)));
            auto res = server->Submit(players.back().token, TestServer::Payload(scores[i], 1, "en", "P" + std::to_string(i)));
            EXPECT_TRUE(res && res->status == 200) << (res ? res->body : "no answer");
            server->Clock().AdvanceSeconds(1);
        }
        return players;
    }
    std::vector<std::pair<std::string, std::string>> OwnersAndRanks(const nlohmann::json& records) {
        std::vector<std::pair<std::string, std::string>> out;
        for (const auto& r : records) out.emplace_back(r["owner_id"], r["rank"]);
        return out;
    }
};

TEST_P(LeaderboardApi, SubmissionKeepsTheBestLifetimeAndAddsToThePeriodicScore) {
    SignedIn p = server->SignIn("device-submit-1");
    auto first = server->Submit(p.token, TestServer::Payload(10, 1, "en", "Ana"));
    ASSERT_TRUE(first);
    ASSERT_EQ(first->status, 200) << first->body;
    EXPECT_EQ(Json(first), nlohmann::json::parse(R"({"lifetime":{"score":10,"rank":1},"periodic":{"score":1,"rank":1}})"));

    server->Clock().AdvanceSeconds(5);
    auto second = server->Submit(p.token, TestServer::Payload(7, 2, "en", "Ana B"));
    ASSERT_EQ(second->status, 200);
    EXPECT_EQ(Json(second)["lifetime"]["score"], 10);
    EXPECT_EQ(Json(second)["periodic"]["score"], 3);

    auto lifetime = server->GetJson(p.token, kLifetime + "?limit=50")["records"];
    ASSERT_EQ(lifetime.size(), 1u);
    EXPECT_EQ(lifetime[0]["leaderboard_id"], "regional_lifetime_leaderboard_en");
    EXPECT_EQ(lifetime[0]["owner_id"], p.userId);
    EXPECT_EQ(lifetime[0]["score"], "10");
    EXPECT_EQ(lifetime[0]["rank"], "1");
    EXPECT_EQ(lifetime[0]["update_time"], "2024-05-08T12:00:00Z");  // the lower score did not touch it
    auto meta = nlohmann::json::parse(lifetime[0]["metadata"].get<std::string>());
    EXPECT_EQ(meta, nlohmann::json::parse(R"({"displayName":"Ana B","avatarIndex":0})"));
    EXPECT_FALSE(lifetime[0]["username"].get<std::string>().empty());

    auto periodic = server->GetJson(p.token, kPeriodic)["records"];
    ASSERT_EQ(periodic.size(), 1u);
    EXPECT_EQ(periodic[0]["score"], "3");

    // Other languages' boards are separate.
    EXPECT_TRUE(server->GetJson(p.token, "/v1/leaderboards/regional_lifetime_leaderboard_tr/records")["records"].empty());
}

TEST_P(LeaderboardApi, TopIsRankedByScoreWithTiesToTheEarlierUpdateAndPagesWithCursors) {
    auto p = Players({30, 50, 30, 10, 50});
    // p1 and p4 tie at 50 (p1 earlier), p0 and p2 at 30 (p0 earlier).
    auto all = server->GetJson(p[0].token, kLifetime + "?limit=100")["records"];
    using Row = std::pair<std::string, std::string>;
    std::vector<Row> expected{{p[1].userId, "1"}, {p[4].userId, "2"}, {p[0].userId, "3"}, {p[2].userId, "4"},
                              {p[3].userId, "5"}};
    EXPECT_EQ(OwnersAndRanks(all), expected);

    // p2 reaches 50 last, so it ranks after the earlier 50s.
    ASSERT_EQ(server->Submit(p[2].token, TestServer::Payload(50, 0))->status, 200);
    auto page1 = server->GetJson(p[0].token, kLifetime + "?limit=2");
    EXPECT_EQ(OwnersAndRanks(page1["records"]), (std::vector<Row>{{p[1].userId, "1"}, {p[4].userId, "2"}}));
    ASSERT_FALSE(page1["next_cursor"].get<std::string>().empty());
    auto page2 = server->GetJson(p[0].token, kLifetime + "?limit=2&cursor=" + page1["next_cursor"].get<std::string>());
    EXPECT_EQ(OwnersAndRanks(page2["records"]), (std::vector<Row>{{p[2].userId, "3"}, {p[0].userId, "4"}}));
    auto page3 = server->GetJson(p[0].token, kLifetime + "?limit=2&cursor=" + page2["next_cursor"].get<std::string>());
    EXPECT_EQ(OwnersAndRanks(page3["records"]), (std::vector<Row>{{p[3].userId, "5"}}));
    EXPECT_EQ(page3["next_cursor"], "");
}

TEST_P(LeaderboardApi, AroundOwnerCentresTheOwnerAndFillsFromTheOtherSideAtTheEdges) {
    auto p = Players({70, 60, 50, 40, 30, 20, 10});
    using Row = std::pair<std::string, std::string>;
    auto around = [&](size_t who, int limit) {
        return OwnersAndRanks(server->GetJson(p[0].token, kLifetime + "/around/" + p[who].userId + "?limit=" +
                                                              std::to_string(limit))["records"]);
    };
    EXPECT_EQ(around(3, 3), (std::vector<Row>{{p[2].userId, "3"}, {p[3].userId, "4"}, {p[4].userId, "5"}}));
    EXPECT_EQ(around(0, 3), (std::vector<Row>{{p[0].userId, "1"}, {p[1].userId, "2"}, {p[2].userId, "3"}}));
    EXPECT_EQ(around(6, 3), (std::vector<Row>{{p[4].userId, "5"}, {p[5].userId, "6"}, {p[6].userId, "7"}}));
    EXPECT_EQ(around(3, 1), (std::vector<Row>{{p[3].userId, "4"}}));
    EXPECT_EQ(around(3, 100).size(), 7u);

    SignedIn none = server->SignIn("device-no-record");
    EXPECT_TRUE(server->GetJson(none.token, kLifetime + "/around/" + none.userId)["records"].empty());
}

// The own row's rank is counted apart from the top list's (from the
// committer's index where it holds the board): both must agree, ties and
// later improvements included.
TEST_P(LeaderboardApi, AroundRanksAgreeWithTheTopListAfterTiesAndImprovements) {
    auto p = Players({30, 50, 30, 10, 50, 30, 20, 40, 10, 30});
    ASSERT_EQ(server->Submit(p[3].token, TestServer::Payload(45, 1))->status, 200);  // 10 -> 45
    server->Clock().AdvanceSeconds(1);
    ASSERT_EQ(server->Submit(p[6].token, TestServer::Payload(50, 1))->status, 200);  // ties the two 50s, later
    auto top = OwnersAndRanks(server->GetJson(p[0].token, kLifetime + "?limit=50")["records"]);
    ASSERT_EQ(top.size(), p.size());
    EXPECT_EQ(top[0].first, p[1].userId);
    EXPECT_EQ(top[2].first, p[6].userId) << "the later of three equal scores";
    for (const auto& [owner, rank] : top) {
        auto own = OwnersAndRanks(server->GetJson(p[0].token, kLifetime + "/around/" + owner + "?limit=1")["records"]);
        EXPECT_EQ(own, (std::vector<std::pair<std::string, std::string>>{{owner, rank}}));
    }
}

TEST_P(LeaderboardApi, PeriodicBoardStartsAfreshEachIsoWeekInUtc) {
    SignedIn a = server->SignIn("device-week-a");
    SignedIn b = server->SignIn("device-week-b");
    ASSERT_EQ(server->Submit(a.token, TestServer::Payload(5, 2))->status, 200);
    ASSERT_EQ(server->Submit(b.token, TestServer::Payload(9, 1))->status, 200);

    // Sunday 2024-05-12 23:59:59 UTC is still the same week.
    server->Clock().SetSeconds(1715558399);
    a = server->SignIn("device-week-a");  // fresh sessions after the jump
    b = server->SignIn("device-week-b");
    ASSERT_EQ(server->Submit(a.token, TestServer::Payload(5, 1))->status, 200);
    auto week1 = server->GetJson(a.token, kPeriodic)["records"];
    ASSERT_EQ(week1.size(), 2u);
    EXPECT_EQ(week1[0]["score"], "3");

    // Monday 2024-05-13 00:00:00 UTC: a new week, empty until someone plays.
    server->Clock().SetSeconds(1715558400);
    EXPECT_TRUE(server->GetJson(a.token, kPeriodic)["records"].empty());
    auto fresh = server->Submit(b.token, TestServer::Payload(9, 2));
    ASSERT_EQ(fresh->status, 200);
    EXPECT_EQ(Json(fresh)["periodic"], nlohmann::json::parse(R"({"score":2,"rank":1})"));
    auto week2 = server->GetJson(a.token, kPeriodic)["records"];
    ASSERT_EQ(week2.size(), 1u);
    EXPECT_EQ(week2[0]["owner_id"], b.userId);
    EXPECT_EQ(server->GetJson(a.token, kPeriodic + "/around/" + a.userId)["records"].size(), 0u);
    // The lifetime board does not reset.
    EXPECT_EQ(server->GetJson(a.token, kLifetime)["records"].size(), 2u);
}

// The wall clock jumps eight days ahead and is set right again: a record
// written meanwhile carried next week's period and, once the clock was
// right, was left out of this week's board even after its owner played on.
TEST_P(LeaderboardApi, AWeeklyRecordWrittenWhileTheClockWasAheadComesBackIntoTheWeek) {
    LogCapture log;
    SignedIn ahead = server->SignIn("device-clock-ahead-1");
    SignedIn steady = server->SignIn("device-clock-ahead-2");
    ASSERT_EQ(server->Submit(ahead.token, TestServer::Payload(5, 2))->status, 200);
    server->Clock().AdvanceSeconds(8 * 86400);
    ahead = server->SignIn("device-clock-ahead-1");
    ASSERT_EQ(server->Submit(ahead.token, TestServer::Payload(6, 1))->status, 200);  // "next week": starts at 1
    server->Clock().AdvanceSeconds(-8 * 86400 + 60);
    ahead = server->SignIn("device-clock-ahead-1");
    steady = server->SignIn("device-clock-ahead-2");
    auto back = server->Submit(ahead.token, TestServer::Payload(7, 2));
    ASSERT_EQ(back->status, 200);
    EXPECT_EQ(Json(back)["periodic"], nlohmann::json::parse(R"({"score":3,"rank":1})"));
    ASSERT_EQ(server->Submit(steady.token, TestServer::Payload(1, 1))->status, 200);
    auto week = server->GetJson(ahead.token, kPeriodic)["records"];
    ASSERT_EQ(week.size(), 2u) << week.dump();
    EXPECT_EQ(week[0]["owner_id"], ahead.userId);
    EXPECT_EQ(week[0]["score"], "3");
    for (std::string step : {"the wall clock stepped forward by 6911", "the wall clock stepped back by 6911"})
        EXPECT_NE(log.All().find(step), std::string::npos) << log.All();
}

TEST_P(LeaderboardApi, ReadsSeeEveryScoreAndNameChangeAtOnce) {
    auto p = Players({10, 20});
    auto top = [&] { return server->GetJson(p[0].token, kLifetime + "?limit=50")["records"]; };
    EXPECT_EQ(top()[0]["owner_id"], p[1].userId);
    ASSERT_EQ(server->Submit(p[0].token, TestServer::Payload(30, 0))->status, 200);
    auto after = top();  // the same page as before: nothing stale may come back
    EXPECT_EQ(after[0]["owner_id"], p[0].userId);
    EXPECT_EQ(after[0]["score"], "30");
    ASSERT_EQ(server->Client()
                  .Put("/v1/account", TestServer::BearerHeaders(p[0].token), R"({"username":"renamed_one"})",
                       "application/json")
                  ->status,
              200);
    EXPECT_EQ(top()[0]["username"], "renamed_one");
}

TEST_P(LeaderboardApi, UnknownBoardsAnswerAnEmptyList) {
    SignedIn p = server->SignIn("device-unknown-b");
    ASSERT_EQ(server->Submit(p.token, TestServer::Payload(5, 1))->status, 200);
    for (std::string board : {"regional_lifetime_leaderboard_xx", "nothing", "global_lifetime_leaderboard"}) {
        auto res = server->GetJson(p.token, "/v1/leaderboards/" + board + "/records");
        EXPECT_TRUE(res["records"].empty()) << board;
    }
}

TEST_P(LeaderboardApi, RejectedPayloadsAndCallsAnswer400Or404) {
    SignedIn p = server->SignIn("device-payload-1");
    const std::vector<std::pair<std::string, nlohmann::json>> bad = {
        {"region not a game language", TestServer::Payload(1, 1, "xx")},
        {"periodic step above 2", TestServer::Payload(1, 3)},
        {"negative lifetime", TestServer::Payload(-1, 1)},
        {"lifetime above bound", TestServer::Payload(10000001, 1)},
        {"score as text", nlohmann::json::parse(
                              R"({"lifetimeScore":"5","periodicScore":1,"displayName":"a","avatarIndex":0,"regionSuffix":"en"})")},
        {"fractional score", nlohmann::json::parse(
                                 R"({"lifetimeScore":5.5,"periodicScore":1,"displayName":"a","avatarIndex":0,"regionSuffix":"en"})")},
        {"missing displayName", nlohmann::json::parse(R"({"lifetimeScore":5,"periodicScore":1,"avatarIndex":0,"regionSuffix":"en"})")},
        {"not an object", nlohmann::json::array({1, 2})},
    };
    for (const auto& [what, payload] : bad) {
        auto res = server->Submit(p.token, payload);
        ASSERT_TRUE(res) << what;
        EXPECT_EQ(res->status, 400) << what;
        EXPECT_EQ(ErrorCode(res), "bad_request") << what;
    }
    EXPECT_EQ(server->Submit(p.token, TestServer::Payload(10000000, 2))->status, 200);  // the bounds themselves
    auto unknown = server->Client().Post("/v1/rpc/other_rpc", TestServer::BearerHeaders(p.token), "{}", "application/json");
    EXPECT_EQ(unknown->status, 404);
    for (std::string q : {"?limit=0", "?limit=101", "?limit=abc", "?cursor=%21%21"}) {
        auto res = server->Client().Get((kLifetime + q).c_str(), TestServer::BearerHeaders(p.token));
        EXPECT_EQ(res->status, 400) << q;
    }
}

WV_INSTANTIATE_BACKENDS(LeaderboardApi);

}  // namespace
}  // namespace server::test
