#include "server/src/Compression.h"

#include <brotli/encode.h>
#include <zlib.h>

#include <stdexcept>

namespace server {

std::string Compression::Gzip(std::string_view data) {
    z_stream stream{};
    // 15 window bits + 16: a gzip wrapper instead of zlib's own.
    if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::runtime_error("gzip: deflateInit2 failed");
    std::string out(deflateBound(&stream, static_cast<uLong>(data.size())), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    stream.avail_in = static_cast<uInt>(data.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    const int result = deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    if (result != Z_STREAM_END) throw std::runtime_error("gzip: deflate failed");
    return out;
}

std::string Compression::Brotli(std::string_view data) {
    size_t size = BrotliEncoderMaxCompressedSize(data.size());
    if (size == 0) throw std::runtime_error("brotli: input too large");
    std::string out(size, '\0');
    // Quality 9 of 11: the top two cost ten times the time for a few per cent,
    // and a file is compressed while its first client waits.
    if (!BrotliEncoderCompress(9, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_GENERIC, data.size(),
                               reinterpret_cast<const uint8_t*>(data.data()), &size,
                               reinterpret_cast<uint8_t*>(out.data())))
        throw std::runtime_error("brotli: compression failed");
    out.resize(size);
    return out;
}

bool Compression::Worthwhile(std::string_view type) {
    return type.starts_with("text/") || type.starts_with("application/javascript") ||
           type.starts_with("application/json") || type.starts_with("application/manifest+json") ||
           type == "application/wasm" || type == "application/octet-stream" || type == "image/svg+xml" ||
           type == "font/ttf" || type == "font/otf";
}

}  // namespace server
