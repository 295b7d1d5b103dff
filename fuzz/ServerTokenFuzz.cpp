// Session tokens and Base64 credentials as clients send them.
#include "server/src/Crypto.h"
#include "server/src/JsonWebToken.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    static const server::JsonWebToken jwt("fuzz-secret");
    if (jwt.Verify(text, 0)) {
        // A token that verifies is well-formed for the unverified reader too.
        auto claims = server::JsonWebToken::DecodeUnverified(text);
        if (!claims) __builtin_trap();
    }
    server::JsonWebToken::DecodeUnverified(text);
    if (auto raw = server::Crypto::Base64UrlDecode(text); raw && server::Crypto::Base64UrlEncode(*raw) != text)
        __builtin_trap();  // the strict decoder accepts one spelling per byte string
    if (auto raw = server::Crypto::Base64Decode(text)) server::Crypto::Base64Encode(*raw);
    return 0;
}
