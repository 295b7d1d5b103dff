// UTF-8 from files and links: decoding never fails, and what it produces
// survives a round trip unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/Utf.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::u16string wide = platform::Utf::ToUtf16(input);
    if (wide.size() > size) std::abort();  // never more code units than bytes
    const std::string narrow = platform::Utf::ToUtf8(wide);
    if (platform::Utf::ToUtf16(narrow) != wide) std::abort();
    if (platform::Utf::ToUtf8(platform::Utf::ToUtf16(narrow)) != narrow) std::abort();
    // valid input comes back byte for byte
    if (wide.find(platform::Utf::kReplacement) == std::u16string::npos && narrow != input) std::abort();
    return 0;
}
