// Remote configuration values on arbitrary text: a value is taken exactly
// when the text is optional white space, an optional sign and decimal
// digits, optional white space, and the number fits 32 bits; the number
// taken is the one written.
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "services/RemoteConfigService.h"

using Scripts::Service::RemoteConfigService;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto value = RemoteConfigService::ParseValue(text);

    std::size_t i = 0, end = text.size();
    while (i < end && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    while (end > i && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
    std::string core = text.substr(i, end - i);
    std::size_t digits = core.empty() || (core[0] != '+' && core[0] != '-') ? 0 : 1;
    bool wellFormed = digits < core.size();
    for (std::size_t k = digits; k < core.size(); ++k)
        if (!std::isdigit(static_cast<unsigned char>(core[k]))) wellFormed = false;
    if (!wellFormed) {
        if (value) std::abort();
        return 0;
    }
    // Compare as numbers of arbitrary length: strip leading zeros and the sign.
    const bool negative = core[0] == '-';
    std::string magnitude = core.substr(digits);
    magnitude.erase(0, std::min(magnitude.find_first_not_of('0'), magnitude.size() - 1));
    const std::string limit = negative ? "2147483648" : "2147483647";
    const bool fits = magnitude.size() < limit.size() || (magnitude.size() == limit.size() && magnitude <= limit);
    if (fits != value.has_value()) std::abort();
    if (value && std::to_string(negative ? -static_cast<int64_t>(*value) : static_cast<int64_t>(*value)) != magnitude)
        std::abort();
    return 0;
}
