// Expected members come from Python's zlib (raw deflate, level 6, memory
// level 8) framed by hand; see tests/pelmolibs/vectors/README.md.
#include "platform/crypto/GzipCodec.h"

#include <gtest/gtest.h>

#include <random>

#include "platform/crypto/Base64.h"
#include "platform/crypto/CryptoError.h"
#include "tests/platform/crypto/CryptoTestBytes.h"

using cryptotest::FromHex;
using cryptotest::ToHex;
using platform::AsBytes;
using platform::Bytes;
using platform::CryptoError;
using platform::GzipCodec;

namespace {

// Returns the kind of error that Decompress throws for member. If the member is accepted, the test
// fails with its hex dump, and the returned kind is only a filler.
CryptoError::Kind DecompressError(const Bytes& member, std::size_t maxOutput = GzipCodec::kDefaultMaxOutput) {
    try {
        GzipCodec::Decompress(member, maxOutput);
    } catch (const CryptoError& e) {
        return e.kind();
    }
    ADD_FAILURE() << "accepted " << ToHex(member);
    return CryptoError::Kind::LibraryFailure;
}

TEST(GzipCodec, WritesTheFixedHeaderAndZlibLevel6Stream) {
    const Bytes member = GzipCodec::Compress(AsBytes("\"PlayedGameCount\""));
    // The header holds the magic 1f 8b, method 8 for deflate, no flags, a zero time stamp, no
    // extra flags and 03 for Unix. With no clock time in it, equal input gives equal bytes.
    EXPECT_EQ(ToHex(Bytes(member.begin(), member.begin() + 10)), "1f8b0800000000000003");
    EXPECT_EQ(platform::Base64::Encode(member), "H4sIAAAAAAAAA1MKyEmsTE1xT8xNdc4vzStRAgCoHYY3EQAAAA==");
    EXPECT_EQ(platform::Base64::Encode(GzipCodec::Compress(AsBytes("42"))), "H4sIAAAAAAAAAzMxAgCIsCQyAgAAAA==");
}

TEST(GzipCodec, RoundTripsDataLargerThanOneInflateChunk) {
    std::mt19937 random(7);
    Bytes data;
    // Two of three bytes are random, so the compressed form stays large as well. The fixed seed
    // gives the same data on each run.
    for (int i = 0; i < 200000; ++i) data.push_back(i % 3 ? static_cast<std::uint8_t>(random()) : 'a');
    EXPECT_EQ(GzipCodec::Decompress(GzipCodec::Compress(data)), data);
    // Empty input still makes a full member with header and trailer, and reading it back is no
    // error.
    EXPECT_TRUE(GzipCodec::Decompress(GzipCodec::Compress({})).empty());
}

// Flag byte 08 announces a zero-terminated file name after the ten header bytes, which the reader
// has to skip to find the deflate data.
TEST(GzipCodec, ReadsMembersOfOtherWritersWithNameAndTimeStamp) {
    // Python's gzip module, file name "a.txt", mtime 1234567890.
    const Bytes foreign = FromHex("1f8b0808d202964902ff612e74787400cb48cdc9c957c84090008088f9e511000000");
    EXPECT_EQ(platform::ToText(GzipCodec::Decompress(foreign)), "hello hello hello");
}

TEST(GzipCodec, RejectsDamagedTruncatedAndForeignInput) {
    const Bytes good = GzipCodec::Compress(AsBytes("hello hello hello hello"));
    using K = CryptoError::Kind;
    // The loop stops before good.size(), since the whole member is valid. The last eight prefixes
    // cut into the trailer only.
    for (std::size_t n = 0; n < good.size(); ++n)
        EXPECT_EQ(DecompressError(Bytes(good.begin(), good.begin() + n)), K::CorruptData) << "prefix " << n;

    // Damages one bit in a copy, so good stays intact for the next check.
    auto flipped = [&](std::size_t at) {
        Bytes b = good;
        b[at] ^= 0x01;
        return b;
    };
    EXPECT_EQ(DecompressError(flipped(0)), K::CorruptData);                // magic
    EXPECT_EQ(DecompressError(flipped(good.size() - 8)), K::CorruptData);  // CRC-32
    // The trailer ends with the length, low byte first. For these 23 bytes it is 17 00 00 00, and
    // the flip makes it 01000017 hex.
    EXPECT_EQ(DecompressError(flipped(good.size() - 1)), K::CorruptData);  // length
    Bytes trailing = good;
    trailing.push_back(0);
    // Input must be exactly one member; even a single zero byte after it is refused.
    EXPECT_EQ(DecompressError(trailing), K::CorruptData);
    EXPECT_EQ(DecompressError(FromHex("789ccb48cdc9c90700062c0215")), K::CorruptData);  // zlib wrapper, not gzip
}

TEST(GzipCodec, StopsAtTheOutputLimit) {
    const Bytes zeros(1 << 20, 0);
    const Bytes member = GzipCodec::Compress(zeros);
    EXPECT_LT(member.size(), 2000u);
    EXPECT_EQ(DecompressError(member, 1000), CryptoError::Kind::TooLarge);
    // The limit is inclusive: output of exactly that size is still delivered.
    EXPECT_EQ(GzipCodec::Decompress(member, zeros.size()).size(), zeros.size());
}

}  // namespace
