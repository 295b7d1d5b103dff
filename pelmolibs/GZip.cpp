/*
 * Chains the gzip and Base64 codecs, undoing them in reverse order; an error thrown by either
 * layer passes through to the caller.
 */
#include "pelmolibs/GZip.h"

#include "platform/crypto/Base64.h"
#include "platform/crypto/GzipCodec.h"

namespace Pelmo::PelmoLibs {

std::optional<std::string> GZip::CompressData(std::optional<std::string_view> data) {
    // Tested before the dereference below, so nullopt never reaches it.
    if (!data || data->empty()) return std::nullopt;
    return platform::Base64::Encode(platform::GzipCodec::Compress(platform::AsBytes(*data)));
}

std::optional<std::string> GZip::DecompressData(std::optional<std::string_view> data) {
    if (!data || data->empty()) return std::nullopt;
    return platform::ToText(platform::GzipCodec::Decompress(platform::Base64::Decode(*data)));
}

}  // namespace Pelmo::PelmoLibs
