// Request bodies: the JSON reader, the score payload, and settings files.
#include "server/src/JsonBody.h"
#include "server/src/RpcHandlers.h"
#include "server/src/Settings.h"

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    if (auto obj = server::JsonBody::ParseObject(text)) {
        server::JsonBody::String(*obj, "id");
        server::JsonBody::Integer(*obj, "lifetimeScore");
        (void)obj->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }
    std::string error;
    auto payload = server::RpcHandlers::ParseScorePayload(text, error);
    if (payload && (payload->lifetimeScore < 0 || payload->lifetimeScore > 10000000 || payload->periodicScore > 2))
        __builtin_trap();  // a payload out of bounds got through
    try {
        server::Settings::Parse(text);
    } catch (const std::runtime_error&) {
    }
    return 0;
}
