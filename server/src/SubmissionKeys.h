#pragma once
#include "server/src/SqlConnection.h"

#include <optional>
#include <string>

namespace server {

// Where a storage keeps the idempotency keys of score submissions and the
// scores each one stored. Both calls run inside the submission's open write
// transaction on `c`.
class SubmissionKeys {
public:
    virtual ~SubmissionKeys() = default;
    // The scores (a JSON array) stored with the owner's key, if the key was
    // used at or after notBeforeUs.
    virtual std::optional<std::string> Find(SqlConnection& c, const std::string& ownerId, const std::string& key,
                                            int64_t notBeforeUs) = 0;
    virtual void Record(SqlConnection& c, const std::string& ownerId, const std::string& key,
                        const std::string& scores, int64_t nowUs) = 0;
};

}  // namespace server
