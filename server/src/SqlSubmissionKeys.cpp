#include "server/src/SqlSubmissionKeys.h"

namespace server {

std::optional<std::string> SqlSubmissionKeys::Find(SqlConnection& c, const std::string& ownerId,
                                                   const std::string& key, int64_t notBeforeUs) {
    auto seen = c.Query("SELECT scores FROM submission_keys WHERE owner_id = $1 AND idem_key = $2 AND "
                        "create_time_us >= $3",
                        {ownerId, key, notBeforeUs});
    if (seen.Empty()) return std::nullopt;
    return seen.Text(0, 0);
}

void SqlSubmissionKeys::Record(SqlConnection& c, const std::string& ownerId, const std::string& key,
                               const std::string& scores, int64_t nowUs) {
    c.Query("INSERT INTO submission_keys (owner_id, idem_key, scores, create_time_us) VALUES ($1, $2, $3, $4) "
            "ON CONFLICT (owner_id, idem_key) DO UPDATE SET scores = excluded.scores, "
            "create_time_us = excluded.create_time_us",
            {ownerId, key, scores, nowUs});
}

}  // namespace server
