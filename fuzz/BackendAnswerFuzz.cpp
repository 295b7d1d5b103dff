// Feeds arbitrary bytes to every reader of backend answers and stored event
// lines. The first byte picks the reader; the rest is the text.
#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/BackendAnswers.h"
#include "platform/services/HttpAnalyticsSink.h"
#include "platform/services/HttpAttributionSink.h"
#include "platform/services/JwtClaims.h"
#include "platform/services/Session.h"

using namespace platform;

namespace {

void Check(bool condition) {
    if (!condition) std::abort();
}

std::vector<std::string> Lines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start <= text.size()) {
        auto end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        lines.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0] % 9) {
    case 0:
        JwtClaims::Decode(text);
        break;
    case 1: {
        // Two tokens separated by a line break, as restored from storage.
        const auto cut = text.find('\n');
        const std::string auth(text.substr(0, cut));
        const std::string refresh = cut == std::string_view::npos ? "" : std::string(text.substr(cut + 1));
        if (auto session = Session::Restore(auth, refresh)) Check(!session->userId.empty());
        break;
    }
    case 2: {
        auto error = BackendAnswers::ParseError(static_cast<int32_t>(size), text);
        Check(!error.message.empty());
        error.ToString();
        break;
    }
    case 3:
        BackendAnswers::ParseSession(text);
        break;
    case 4:
        BackendAnswers::ParseAccount(text);
        BackendAnswers::ParseUsers(text);
        break;
    case 5:
        BackendAnswers::ParseRecordList(text);
        break;
    case 6:
        if (auto values = BackendAnswers::ParseConfigValues(text)) {
            // What the provider stores must read back the same on the next launch.
            const std::string stored = nlohmann::json(*values).dump();
            auto again = BackendAnswers::ParseConfigValues("{\"values\":" + stored + "}");
            Check(again && *again == *values);
        }
        break;
    case 7: {
        const std::string body = HttpAnalyticsSink::BatchBody("install", Lines(text));
        Check(nlohmann::json::parse(body, nullptr, false).is_object());
        break;
    }
    case 8: {
        const std::string body = HttpAttributionSink::RequestBody("install", std::string(text));
        Check(nlohmann::json::parse(body, nullptr, false).is_object());
        break;
    }
    }
    return 0;
}
