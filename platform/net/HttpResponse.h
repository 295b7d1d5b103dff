#pragma once
#include <cstdint>
#include <map>
#include <string>

namespace platform {

// The outcome of one request. `status` is 0 when no HTTP answer arrived
// (refused, unreachable, timed out, cancelled by the transport); then `error`
// says why. An HTTP error status (4xx/5xx) is an answer: `error` stays empty.
struct HttpResponse {
    int32_t status = 0;
    std::string body;
    // Header names lower-cased; a repeated header keeps its values joined by ", ".
    std::map<std::string, std::string> headers;
    std::string error;
    bool timedOut = false;

    bool Succeeded() const { return error.empty() && status >= 200 && status < 300; }
    // The value of a header by its name in any case, or empty.
    std::string Header(const std::string& name) const;
};

}  // namespace platform
