// GZip::DecompressData on arbitrary input. The first byte picks the form:
// odd feeds the rest as Base64 text, even feeds the rest as the gzip member
// itself (Base64-encoded first, so the decoder behind it sees raw bytes).
// Either it throws a CryptoError or its result compresses and decompresses
// back to itself.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "pelmolibs/GZip.h"
#include "platform/crypto/Base64.h"
#include "platform/crypto/CryptoError.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string rest(reinterpret_cast<const char*>(data + 1), size - 1);
    const std::string text = (data[0] & 1) ? rest : platform::Base64::Encode(rest);
    std::optional<std::string> clear;
    try {
        clear = Pelmo::PelmoLibs::GZip::DecompressData(text);
    } catch (const platform::CryptoError&) {
        return 0;
    }
    if (text.empty() != !clear.has_value()) std::abort();
    if (clear && !clear->empty()) {
        const auto again = Pelmo::PelmoLibs::GZip::DecompressData(Pelmo::PelmoLibs::GZip::CompressData(*clear));
        if (again != clear) std::abort();
    }
    return 0;
}
