#include "server/src/JsonBody.h"

#include <set>
#include <vector>

namespace server {

std::optional<nlohmann::json> JsonBody::ParseObject(std::string_view body) {
    // Refusing deep values while parsing keeps a hostile body from building
    // a tree whose destruction would recurse thousands of levels.
    // Duplicate keys are refused too: two readers could each take another
    // of the values.
    bool tooDeep = false;
    bool duplicate = false;
    std::vector<std::set<std::string>> keys;
    auto limitDepth = [&](int depth, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
        using Event = nlohmann::json::parse_event_t;
        if (depth > kMaxDepth) tooDeep = true;
        if (event == Event::object_start) keys.emplace_back();
        else if (event == Event::object_end && !keys.empty()) keys.pop_back();
        else if (event == Event::key && !keys.empty() && !keys.back().insert(parsed.get<std::string>()).second)
            duplicate = true;
        return !tooDeep && !duplicate;
    };
    nlohmann::json value;
    try {
        value = nlohmann::json::parse(body.begin(), body.end(), limitDepth, true, false);
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;
    }
    if (tooDeep || duplicate || value.is_discarded() || !value.is_object()) return std::nullopt;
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
