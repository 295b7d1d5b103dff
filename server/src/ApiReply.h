#pragma once
#include <httplib.h>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace server {

// Writes answers in the API's shapes: JSON bodies and the error object
// {"error": {"code", "message"}} that every non-2xx answer carries.
class ApiReply {
public:
    static void Json(httplib::Response& res, int status, const nlohmann::json& body);
    static void Error(httplib::Response& res, int status, const std::string& code, const std::string& message);
    static void NoContent(httplib::Response& res);
    // The error code used for a bare status (404 of an unknown path, 413 ...).
    static std::string CodeForStatus(int status);
    // Appends `text` as a JSON string (quoted and escaped) to `out`.
    static void AppendJsonString(std::string& out, std::string_view text);
    // "2024-05-06T07:08:09Z" for a time in microseconds since the epoch.
    static std::string IsoTime(int64_t micros);
};

}  // namespace server
