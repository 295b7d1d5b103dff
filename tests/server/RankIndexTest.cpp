// The in-memory rank index against the board order counted the slow way.
#include "server/src/RankIndex.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <tuple>

namespace server::test {
namespace {

struct Record {
    int64_t period, score, order;
};

// 1 + the records of the same period above (score, order, owner), highest first.
int64_t CountedRank(const std::map<std::string, Record>& board, const std::string& owner) {
    const Record& me = board.at(owner);
    int64_t above = 0;
    for (const auto& [other, r] : board)
        if (r.period == me.period && std::tie(r.score, r.order, other) > std::tie(me.score, me.order, owner)) ++above;
    return above + 1;
}

TEST(RankIndex, TiesGoToTheEarlierUpdateThenTheOwnerAndPeriodsRankApart) {
    RankIndex index;
    index.Track("b");
    // update order is minus the update time: -100 is earlier than -200.
    const std::vector<std::tuple<std::string, Record, int64_t>> cases = {
        {"a", {7, 50, -200}, 3},   // same score as c, later update
        {"c", {7, 50, -100}, 1},   // earlier update wins the tie
        {"d", {7, 50, -200}, 2},   // same score and time as a: the higher owner id goes above
        {"e", {7, 10, -1}, 4},
        {"f", {14, 1, -300}, 1},   // alone in the next period
        {"g", {0, 99, -1}, 1},     // alone in an older period
    };
    for (const auto& [owner, r, rank] : cases) index.Put("b", owner, r.period, r.score, r.order);
    for (const auto& [owner, r, rank] : cases) EXPECT_EQ(index.Rank("b", owner), rank) << owner;
    EXPECT_EQ(index.Rank("b", "nobody"), 0);
    EXPECT_EQ(index.Rank("other", "a"), 0);

    index.Put("b", "e", 7, 60, -400);  // replaces e's record, does not add one
    EXPECT_EQ(index.Size("b"), cases.size());
    EXPECT_EQ(index.Rank("b", "e"), 1);
    EXPECT_EQ(index.Rank("b", "c"), 2);
}

TEST(RankIndex, AgreesWithTheCountedRankOverManyRandomWrites) {
    std::mt19937 random(7);
    RankIndex index;
    index.Track("b");
    std::map<std::string, Record> board;
    for (int step = 0; step < 3000; ++step) {
        std::string owner = "owner-" + std::to_string(random() % 60);
        // Few distinct values, so ties on score and on time are common.
        Record r{int64_t(random() % 3), int64_t(random() % 8), -int64_t(random() % 5)};
        board[owner] = r;
        index.Put("b", owner, r.period, r.score, r.order);
        ASSERT_EQ(index.Rank("b", owner), CountedRank(board, owner)) << "step " << step;
    }
    for (const auto& [owner, r] : board) EXPECT_EQ(index.Rank("b", owner), CountedRank(board, owner)) << owner;
}

}  // namespace
}  // namespace server::test
