#pragma once
#include "server/src/SubmissionKeys.h"

namespace server {

// Keys in the submission_keys table under its (owner_id, idem_key) primary
// key: any number of servers on one database see the same keys.
class SqlSubmissionKeys final : public SubmissionKeys {
public:
    std::optional<std::string> Find(SqlConnection& c, const std::string& ownerId, const std::string& key,
                                    int64_t notBeforeUs) override;
    void Record(SqlConnection& c, const std::string& ownerId, const std::string& key, const std::string& scores,
                int64_t nowUs) override;
};

}  // namespace server
