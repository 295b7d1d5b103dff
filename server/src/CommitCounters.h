#pragma once
#include "server/src/Storage.h"

#include <atomic>
#include <cstddef>
#include <cstdint>

namespace server {

// What a score committer has committed: batches, submissions, and batches
// by size (of at most 1, 2, 4 ... 256 submissions). Safe from any thread.
class CommitCounters {
public:
    static constexpr size_t kBuckets = 9;
    void Note(size_t batchSize);
    // Sets the commit figures of `stats`; the size counts are cumulative.
    void Fill(StorageStats& stats) const;

private:
    std::atomic<uint64_t> commits_{0};
    std::atomic<uint64_t> submissions_{0};
    std::atomic<uint64_t> buckets_[kBuckets] = {};
};

}  // namespace server
