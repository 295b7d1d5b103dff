#pragma once
#include "server/src/KeyHashIndex.h"
#include "server/src/SubmissionKeys.h"

#include <mutex>

namespace server {

// Keys for a store that one server alone writes. A key's row is only ever
// appended (submission_keys by row id, with the time index for retention)
// and found through a hash table in memory, so recording a key writes no
// page at a random place in the file: with a key index, every submission
// dirtied a page of its own. Memory: 16 bytes a slot, two to four slots per
// stored key. Of two keys with one 64-bit hash only the later is found (at a
// million keys, odds of about 3 in 10^8 that any such pair exists).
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

private:
    std::mutex mutex_;
    KeyHashIndex index_;
};

}  // namespace server
