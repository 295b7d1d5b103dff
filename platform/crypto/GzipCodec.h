#pragma once
#include <cstddef>

#include "platform/crypto/Bytes.h"

namespace platform {

// One gzip member (RFC 1952) around a zlib deflate stream (RFC 1951).
//
// Compress always writes the same bytes for the same input on every platform:
// level 6, memory level 8, default strategy, 32 KiB window, and the fixed
// 10-byte header 1f 8b 08 00 00000000 00 03 (no name or comment, time stamp
// 0, extra flags 0, operating system 3), then the CRC-32 and length trailer.
// The OS byte is set explicitly because zlib would otherwise write the byte
// of the platform it was built for.
class GzipCodec {
public:
    // Upper bound of what Decompress gives back unless told otherwise; stored
    // values are small, so anything near this is a decompression bomb.
    static constexpr std::size_t kDefaultMaxOutput = 16u << 20;

    static Bytes Compress(ByteView data);

    // Accepts exactly one gzip member with nothing after it; the CRC and
    // length are checked. Throws CryptoError: CorruptData (damaged,
    // truncated, foreign or trailing bytes), TooLarge (more than maxOutput).
    static Bytes Decompress(ByteView gzip, std::size_t maxOutput = kDefaultMaxOutput);
};

}  // namespace platform
