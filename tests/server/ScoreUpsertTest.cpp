// The SQLite committer's score write (an upsert that leaves an unchanged
// record unwritten, then a read-back) stores and answers exactly what the
// plain upsert with RETURNING does, write after write, on the edges of the
// board rules: caps, steps, new periods, clocks behind and ahead.
#include "server/src/SqlStorage.h"
#include "server/src/SqliteConnection.h"
#include "server/src/Storage.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace server::test {
namespace {

class ScoreUpsert : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/wordveil-upsert-test-XXXXXX";
        dir = mkdtemp(pattern);
        for (const char* name : {"/guarded", "/returning"}) Storage::Open("sqlite:" + dir + name, {}).reset();
        guarded = std::make_unique<SqliteConnection>(dir + "/guarded", "NORMAL");
        returning = std::make_unique<SqliteConnection>(dir + "/returning", "NORMAL");
    }
    void TearDown() override {
        guarded.reset();
        returning.reset();
        std::filesystem::remove_all(dir);
    }
    static std::string Row(SqliteConnection& c, const ScoreWrite& w) {
        auto r = c.Query("SELECT score, update_order, period, metadata FROM leaderboard_records "
                         "WHERE board = $1 AND owner_id = $2",
                         {w.board, w.ownerId});
        if (r.Empty()) return "none";
        return r.Text(0, 0) + " " + r.Text(0, 1) + " " + r.Text(0, 2) + " " + r.Text(0, 3);
    }
    std::string dir;
    std::unique_ptr<SqliteConnection> guarded, returning;
};

struct Step {
    ScoreOperator op;
    int64_t period, value, maxScore, maxStep, nowUs;
    const char* metadata;
};

TEST_F(ScoreUpsert, TheCommittersWriteStoresAndAnswersWhatTheReturningUpsertDoes) {
    using enum ScoreOperator;
    const int64_t week = 1000, later = 2000, s = 1000000;
    const int64_t ahead = SqlStorage::kFutureRecordUs + 10 * s;  // a clock stepped forward by more than the slack
    const std::vector<std::pair<std::string, std::vector<Step>>> cases = {
        {"best: the same, lower, higher, the same again",
         {{Best, 0, 50, 1000, 0, 10 * s, "{}"}, {Best, 0, 50, 1000, 0, 11 * s, "{}"},
          {Best, 0, 20, 1000, 0, 12 * s, "{}"}, {Best, 0, 70, 1000, 0, 13 * s, "{}"},
          {Best, 0, 70, 1000, 0, 14 * s, "{}"}}},
        {"best: a step limit caps a new record and each rise",
         {{Best, 0, 900, 1000, 100, 10 * s, "{}"}, {Best, 0, 900, 1000, 100, 11 * s, "{}"},
          {Best, 0, 150, 1000, 100, 12 * s, "{}"}, {Best, 0, 90, 1000, 100, 13 * s, "{}"}}},
        {"best: only the name changes",
         {{Best, 0, 50, 1000, 0, 10 * s, "{\"displayName\":\"a\"}"},
          {Best, 0, 10, 1000, 0, 11 * s, "{\"displayName\":\"b\"}"},
          {Best, 0, 10, 1000, 0, 12 * s, "{\"displayName\":\"b\"}"}}},
        {"best: a new period starts again lower, an old one changes nothing",
         {{Best, week, 500, 1000, 0, 10 * s, "{}"}, {Best, later, 100, 1000, 0, 11 * s, "{}"},
          {Best, week, 900, 1000, 0, 12 * s, "{}"}, {Best, later, 100, 1000, 0, 13 * s, "{}"}}},
        {"increment: nothing, something, up to the cap and past it",
         {{Increment, week, 0, 10, 0, 10 * s, "{}"}, {Increment, week, 0, 10, 0, 11 * s, "{}"},
          {Increment, week, 4, 10, 0, 12 * s, "{}"}, {Increment, week, 9, 10, 0, 13 * s, "{}"},
          {Increment, week, 3, 10, 0, 14 * s, "{}"}, {Increment, week, 0, 10, 0, 15 * s, "{}"}}},
        {"increment: a lowered cap brings a record down, a name change alone is kept",
         {{Increment, week, 8, 10, 0, 10 * s, "{}"}, {Increment, week, 0, 5, 0, 11 * s, "{}"},
          {Increment, week, 0, 5, 0, 12 * s, "{\"displayName\":\"c\"}"}}},
        {"increment: a new week starts again, an older week's write adds to the newer",
         {{Increment, week, 5, 100, 0, 10 * s, "{}"}, {Increment, later, 2, 100, 0, 11 * s, "{}"},
          {Increment, week, 3, 100, 0, 12 * s, "{}"}, {Increment, week, 0, 100, 0, 13 * s, "{}"}}},
        {"increment: a record written by a clock ahead comes back into this week, even with nothing added",
         {{Increment, later, 6, 100, 0, 10 * s + ahead, "{}"}, {Increment, week, 0, 100, 0, 10 * s, "{}"},
          {Increment, week, 0, 100, 0, 11 * s, "{}"}}},
    };
    int owner = 0;
    for (const auto& [what, steps] : cases) {
        ++owner;
        for (size_t i = 0; i < steps.size(); ++i) {
            const Step& st = steps[i];
            ScoreWrite w{st.op == Best ? "life" : "week", "p" + std::to_string(owner), st.period, st.op, st.value,
                         st.maxScore, st.metadata, st.nowUs, st.maxStep};
            guarded->BeginWrite();
            const StoredScore got = SqlStorage::ApplyScoreWrite(*guarded, w);
            guarded->Commit();
            auto statement = SqlStorage::UpsertStatement(w, true);
            auto want = returning->Query(statement.sql, statement.params);
            ASSERT_FALSE(want.Empty()) << what << ", write " << i;
            EXPECT_EQ(got.score, want.Int(0, 0)) << what << ", write " << i;
            EXPECT_EQ(got.updateOrder, want.Int(0, 1)) << what << ", write " << i;
            EXPECT_EQ(got.period, want.Int(0, 2)) << what << ", write " << i;
            EXPECT_EQ(Row(*guarded, w), Row(*returning, w)) << what << ", write " << i;
        }
    }
}

}  // namespace
}  // namespace server::test
