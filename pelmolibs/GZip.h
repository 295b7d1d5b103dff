#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace Pelmo::PelmoLibs {

// The compression layer of an encoded stored value: gzip, then Base64.
class GZip {
public:
    // Base64 of the gzip member of the bytes of `data` (see
    // platform::GzipCodec for the exact bytes); empty or missing input gives
    // no result.
    static std::optional<std::string> CompressData(std::optional<std::string_view> data);

    // The reverse; empty or missing input gives no result. Throws
    // platform::CryptoError: InvalidBase64, CorruptData, TooLarge.
    static std::optional<std::string> DecompressData(std::optional<std::string_view> data);
};

}  // namespace Pelmo::PelmoLibs
