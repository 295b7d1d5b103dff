#include "platform/crypto/GzipCodec.h"

#include <zlib.h>

#include <algorithm>
#include <limits>
#include <string>

#include "platform/crypto/CryptoError.h"

namespace platform {
namespace {
constexpr int kLevel = 6;
constexpr int kMemLevel = 8;
constexpr int kGzipWindowBits = 15 + 16;  // 32 KiB window, gzip wrapper only
constexpr int kOsUnix = 3;

[[noreturn]] void Fail(CryptoError::Kind kind, const std::string& why) {
    throw CryptoError(kind, "gzip: " + why);
}

std::string ZlibMessage(const z_stream& zs, int code) {
    return zs.msg ? std::string(zs.msg) : "zlib error " + std::to_string(code);
}
}  // namespace

Bytes GzipCodec::Compress(ByteView data) {
    if (data.size() > std::numeric_limits<uInt>::max()) Fail(CryptoError::Kind::TooLarge, "input too large");
    z_stream zs{};
    if (deflateInit2(&zs, kLevel, Z_DEFLATED, kGzipWindowBits, kMemLevel, Z_DEFAULT_STRATEGY) != Z_OK)
        Fail(CryptoError::Kind::LibraryFailure, "deflateInit2 failed");
    gz_header header{};  // no extra field, name, comment or header CRC; time 0
    header.os = kOsUnix;
    if (deflateSetHeader(&zs, &header) != Z_OK) {
        deflateEnd(&zs);
        Fail(CryptoError::Kind::LibraryFailure, "deflateSetHeader failed");
    }
    Bytes out(deflateBound(&zs, static_cast<uLong>(data.size())));
    zs.next_in = const_cast<Bytef*>(data.data());
    zs.avail_in = static_cast<uInt>(data.size());
    zs.next_out = out.data();
    zs.avail_out = static_cast<uInt>(out.size());
    const int rc = deflate(&zs, Z_FINISH);
    const std::size_t written = zs.total_out;
    deflateEnd(&zs);
    if (rc != Z_STREAM_END) Fail(CryptoError::Kind::LibraryFailure, "deflate did not finish");
    out.resize(written);
    return out;
}

Bytes GzipCodec::Decompress(ByteView gzip, std::size_t maxOutput) {
    if (gzip.size() > std::numeric_limits<uInt>::max()) Fail(CryptoError::Kind::TooLarge, "input too large");
    z_stream zs{};
    if (inflateInit2(&zs, kGzipWindowBits) != Z_OK) Fail(CryptoError::Kind::LibraryFailure, "inflateInit2 failed");
    zs.next_in = const_cast<Bytef*>(gzip.data());
    zs.avail_in = static_cast<uInt>(gzip.size());

    Bytes out;
    std::uint8_t chunk[16384];
    int rc = Z_OK;
    while (rc != Z_STREAM_END) {
        zs.next_out = chunk;
        zs.avail_out = sizeof chunk;
        rc = inflate(&zs, Z_NO_FLUSH);
        const std::size_t produced = sizeof chunk - zs.avail_out;
        if (rc == Z_NEED_DICT || rc == Z_DATA_ERROR || rc == Z_MEM_ERROR || rc == Z_STREAM_ERROR) {
            const std::string why = ZlibMessage(zs, rc);
            inflateEnd(&zs);
            Fail(CryptoError::Kind::CorruptData, why);
        }
        if (out.size() + produced > maxOutput) {
            inflateEnd(&zs);
            Fail(CryptoError::Kind::TooLarge, "output exceeds " + std::to_string(maxOutput) + " bytes");
        }
        out.insert(out.end(), chunk, chunk + produced);
        // All input used with room left, or no progress at all: the member is cut short.
        const bool starved = zs.avail_in == 0 && produced < sizeof chunk;
        if (rc != Z_STREAM_END && (starved || (rc == Z_BUF_ERROR && produced == 0))) {
            inflateEnd(&zs);
            Fail(CryptoError::Kind::CorruptData, "unexpected end of data");
        }
    }
    const bool trailing = zs.avail_in != 0;
    inflateEnd(&zs);
    if (trailing) Fail(CryptoError::Kind::CorruptData, "unexpected bytes after the gzip member");
    return out;
}

}  // namespace platform
