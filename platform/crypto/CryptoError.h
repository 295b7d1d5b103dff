#pragma once
#include <stdexcept>
#include <string>

namespace platform {

// The one error type of the crypto and compression wrappers. The kind says
// which check rejected the input, the message says where.
class CryptoError : public std::runtime_error {
public:
    enum class Kind {
        InvalidBase64,    // a character outside the alphabet, bad length or padding
        InvalidLength,    // cipher text that is not a whole number of blocks, bad key size
        BadPadding,       // the last block does not end in valid PKCS#7 padding
        CorruptData,      // a damaged, truncated or foreign compressed stream
        TooLarge,         // decompressed data above the allowed size
        LibraryFailure,   // OpenSSL or zlib refused an operation that should not fail
    };

    CryptoError(Kind kind, const std::string& message) : std::runtime_error(message), kind_(kind) {}

    Kind kind() const noexcept { return kind_; }

private:
    Kind kind_;
};

}  // namespace platform
