#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace server {

// Reading request bodies: a JSON object or nothing, and typed members.
class JsonBody {
public:
    static constexpr int kMaxDepth = 32;

    // The body as a JSON object; nothing for malformed JSON, another type,
    // a repeated key in any object, or nesting deeper than kMaxDepth.
    static std::optional<nlohmann::json> ParseObject(std::string_view body);
    // The member as a text; nothing when absent or of another type.
    static std::optional<std::string> String(const nlohmann::json& obj, const char* key);
    // The member as an integer (a JSON number without fraction).
    static std::optional<int64_t> Integer(const nlohmann::json& obj, const char* key);
};

}  // namespace server
