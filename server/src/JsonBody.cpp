#include "server/src/JsonBody.h"

namespace server {

std::optional<nlohmann::json> JsonBody::ParseObject(std::string_view body) {
    // Refusing deep values while parsing keeps a hostile body from building
    // a tree whose destruction would recurse thousands of levels.
    bool tooDeep = false;
    auto limitDepth = [&](int depth, nlohmann::json::parse_event_t, nlohmann::json&) {
        if (depth > kMaxDepth) tooDeep = true;
        return !tooDeep;
    };
    nlohmann::json value;
    try {
        value = nlohmann::json::parse(body.begin(), body.end(), limitDepth, true, false);
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;
    }
    if (tooDeep || value.is_discarded() || !value.is_object()) return std::nullopt;
    return value;
}

std::optional<std::string> JsonBody::String(const nlohmann::json& obj, const char* key) {
    auto it = obj.find(key);
    if (it == obj.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

std::optional<int64_t> JsonBody::Integer(const nlohmann::json& obj, const char* key) {
    auto it = obj.find(key);
    if (it == obj.end() || !it->is_number_integer()) return std::nullopt;
    if (it->is_number_unsigned() && it->get<uint64_t>() > uint64_t(INT64_MAX)) return std::nullopt;
    return it->get<int64_t>();
}

}  // namespace server
