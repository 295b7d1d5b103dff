#pragma once
#include "server/src/KeyHashIndex.h"
#include "server/src/SubmissionKeys.h"

#include <mutex>
#include <utility>

namespace server {

// Keys for a store that one server alone writes. A key's row is only ever
// appended (submission_keys by row id, with the time index for retention)
// and found through a hash table in memory, so recording a key writes no
// page at a random place in the file: with a key index, every submission
// dirtied a page of its own. Memory: see KeyHashIndex (11 to 17 bytes a
// stored key); keys sharing the 32 bits of the hash the table keeps are all
// found, and their rows tell them apart.
class SqliteSubmissionKeyLog final : public SubmissionKeys {
public:
    // Turns a submission_keys table with an (owner_id, idem_key) key into
    // the appended form, keeping its rows. Runs its own transaction.
    static void Upgrade(SqlConnection& c);
    // Fills the table in memory from the rows stored.
    void Load(SqlConnection& c);

    std::optional<std::string> Find(SqlConnection& c, const std::string& ownerId, const std::string& key,
                                    int64_t notBeforeUs) override;
    void Record(SqlConnection& c, const std::string& ownerId, const std::string& key, const std::string& scores,
                int64_t nowUs) override;

    static uint64_t Hash(const std::string& ownerId, const std::string& key);
    // The keys in the table and the bytes it takes.
    std::pair<size_t, size_t> Usage() const;

private:
    mutable std::mutex mutex_;
    KeyHashIndex index_;
    int64_t nextId_ = 0;  // the id of the next row recorded; 0 until read
};

}  // namespace server
