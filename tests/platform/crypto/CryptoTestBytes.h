/*
 * Converts between byte buffers and lowercase hex text, so that tests can state keys, inputs and
 * expected results as readable strings.
 */
#pragma once
#include <string>
#include <string_view>

#include "platform/crypto/Bytes.h"

namespace cryptotest {

inline platform::Bytes FromHex(std::string_view hex) {
    platform::Bytes out;
    // An odd last digit is dropped: "abc" gives the single byte ab.
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        out.push_back(static_cast<std::uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
    return out;
}

inline std::string ToHex(platform::ByteView bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    for (auto b : bytes) {
        out += kDigits[b >> 4];
        out += kDigits[b & 15];
    }
    return out;
}

}  // namespace cryptotest
