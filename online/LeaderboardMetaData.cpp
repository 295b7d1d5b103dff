#include "online/LeaderboardMetaData.h"

#include <limits>

#include <nlohmann/json.hpp>

namespace Scripts::Service {

LeaderboardMetaData LeaderboardMetaData::Parse(const std::string& json) {
    LeaderboardMetaData meta;
    const auto root = nlohmann::json::parse(json, nullptr, false);
    if (!root.is_object()) return meta;
    if (auto it = root.find("displayName"); it != root.end() && it->is_string()) {
        meta.displayName = it->get<std::string>();
        meta.hasDisplayName = true;
    }
    if (auto it = root.find("avatarIndex"); it != root.end() && it->is_number_integer()) {
        const auto value = it->get<int64_t>();
        if (value >= std::numeric_limits<int32_t>::min() && value <= std::numeric_limits<int32_t>::max())
            meta.avatarIndex = static_cast<int32_t>(value);
    }
    return meta;
}

}  // namespace Scripts::Service
