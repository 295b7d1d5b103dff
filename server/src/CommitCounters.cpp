/*
 * Counts committed batches by size in atomics and turns them into running totals when statistics
 * are read.
 */
#include "server/src/CommitCounters.h"

namespace server {

void CommitCounters::Note(size_t batchSize) {
    ++commits_;
    submissions_ += batchSize;
    // A batch of 3 lands in bucket 2 (at most 4); above 128, the last bucket takes it.
    size_t bucket = 0;
    while (bucket + 1 < kBuckets && (size_t(1) << bucket) < batchSize) ++bucket;
    ++buckets_[bucket];
}

void CommitCounters::Fill(StorageStats& stats) const {
    stats.commits = commits_;
    stats.committedSubmissions = submissions_;
    stats.batchSizeCounts.clear();
    uint64_t running = 0;
    for (const auto& b : buckets_) stats.batchSizeCounts.push_back(running += b);
}

}  // namespace server
