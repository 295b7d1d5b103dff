#include "server/src/RankIndex.h"

#include <ext/pb_ds/assoc_container.hpp>
#include <ext/pb_ds/tree_policy.hpp>

#include <climits>
#include <functional>
#include <tuple>

namespace server {
namespace {
// (period, score, update order, owner), compared the way the database
// orders a board; the tree keeps them highest first.
using Key = std::tuple<int64_t, int64_t, int64_t, std::string>;
using OrderTree = __gnu_pbds::tree<Key, __gnu_pbds::null_type, std::greater<Key>, __gnu_pbds::rb_tree_tag,
                                   __gnu_pbds::tree_order_statistics_node_update>;
}  // namespace

class RankIndex::Board {
public:
    void Put(const std::string& owner, int64_t period, int64_t score, int64_t order) {
        auto it = entries_.find(owner);
        if (it == entries_.end()) {
            it = entries_.emplace(owner, Entry{Key{period, score, order, owner}, 0}).first;
        } else {
            Key& key = it->second.key;
            // A write that left the record as it was moves nothing.
            if (std::get<0>(key) == period && std::get<1>(key) == score && std::get<2>(key) == order) return;
            tree_.erase(key);
            std::get<0>(key) = period;
            std::get<1>(key) = score;
            std::get<2>(key) = order;
        }
        tree_.insert(it->second.key);
    }
    std::optional<Record> Claim(const std::string& owner, uint64_t stamp) {
        auto it = entries_.find(owner);
        if (it == entries_.end() || it->second.claimed == stamp) return std::nullopt;
        it->second.claimed = stamp;
        const Key& key = it->second.key;
        return Record{std::get<0>(key), std::get<1>(key), std::get<2>(key)};
    }
    int64_t Rank(const std::string& owner) const {
        auto it = entries_.find(owner);
        if (it == entries_.end()) return 0;
        const Key& key = it->second.key;
        // Records of later periods sort above every record of this one.
        const size_t later = tree_.order_of_key(Key{std::get<0>(key), INT64_MAX, INT64_MAX, std::string()});
        return static_cast<int64_t>(tree_.order_of_key(key) - later) + 1;
    }
    size_t Size() const { return entries_.size(); }

private:
    struct Entry {
        Key key;
        uint64_t claimed;  // the stamp of the last Claim
    };
    OrderTree tree_;
    std::unordered_map<std::string, Entry> entries_;
};

RankIndex::RankIndex() = default;
RankIndex::~RankIndex() = default;

bool RankIndex::Has(const std::string& board) const { return boards_.contains(board); }

void RankIndex::Track(const std::string& board) { boards_[board] = std::make_unique<Board>(); }

void RankIndex::Forget(const std::string& board) { boards_.erase(board); }

void RankIndex::Put(const std::string& board, const std::string& owner, int64_t period, int64_t score,
                    int64_t updateOrder) {
    boards_.at(board)->Put(owner, period, score, updateOrder);
}

std::optional<RankIndex::Record> RankIndex::Claim(const std::string& board, const std::string& owner,
                                                 uint64_t stamp) {
    auto it = boards_.find(board);
    return it == boards_.end() ? std::nullopt : it->second->Claim(owner, stamp);
}

int64_t RankIndex::Rank(const std::string& board, const std::string& owner) const {
    auto it = boards_.find(board);
    return it == boards_.end() ? 0 : it->second->Rank(owner);
}

size_t RankIndex::Size(const std::string& board) const {
    auto it = boards_.find(board);
    return it == boards_.end() ? 0 : it->second->Size();
}

}  // namespace server
