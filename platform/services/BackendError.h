#pragma once
#include <cstdint>
#include <string>

namespace platform {

// Why a backend call failed. `status` is the HTTP status, or 0 when no answer
// arrived (then `code` is "network" or "timeout"). `code` and `message` come
// from the server's {"error": {"code", "message"}} body when it sent one.
struct BackendError {
    int32_t status = 0;
    std::string code;
    std::string message;

    // "404 not_found: unknown device", "0 timeout: ...".
    std::string ToString() const {
        std::string text = std::to_string(status);
        if (!code.empty()) text += " " + code;
        if (!message.empty()) text += ": " + message;
        return text;
    }
};

}  // namespace platform
