// Query and path values (ids, names, limits, cursors, link targets) and the
// event loop's check for a complete HTTP request.
#include "server/src/EventLoopServer.h"
#include "server/src/LeaderboardService.h"
#include "server/src/Validation.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    using server::Validation;
    Validation::IsLoginId(text);
    if (auto id = Validation::NormalizeUserId(text); id && !Validation::NormalizeUserId(*id)) __builtin_trap();
    if (Validation::IsUsername(text)) Validation::UsernameKey(text);
    Validation::IsText(text, 64);
    Validation::ParseInteger(text, 1, 100);
    if (Validation::IsHttpUrl(text, 2048)) Validation::UrlHost(text);
    if (auto cursor = server::LeaderboardService::DecodeCursor(text)) {
        auto again = server::LeaderboardService::DecodeCursor(server::LeaderboardService::EncodeCursor(*cursor));
        if (!again || again->score != cursor->score || again->ownerId != cursor->ownerId) __builtin_trap();
    }
    server::LeaderboardService::KindOf(text);
    size_t n = server::EventLoopServer::CompleteRequestLength(text, 64 * 1024);
    if (n < server::EventLoopServer::kTooLarge && n > text.size()) __builtin_trap();
    return 0;
}
