#include "online/BackendLeaderboardData.h"

#include <nlohmann/json.hpp>

namespace Scripts::Service {

std::string BackendLeaderboardData::ToJson() const {
    nlohmann::ordered_json json;
    json["lifetimeScore"] = lifetimeScore;
    json["periodicScore"] = periodicScore;
    json["displayName"] = displayName;
    json["avatarIndex"] = avatarIndex;
    json["regionSuffix"] = regionSuffix;
    // Invalid UTF-8 in a name must not throw out of a score submission.
    return json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace Scripts::Service
