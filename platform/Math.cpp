#include "platform/Math.h"

#include <cstring>

namespace platform {
namespace {
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

Color Color::FromHex(const char* hex) {
    if (!hex || hex[0] != '#') return White();
    size_t n = std::strlen(hex + 1);
    if (n != 6 && n != 8) return White();
    float channels[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < n / 2; ++i) {
        int hi = HexDigit(hex[1 + 2 * i]), lo = HexDigit(hex[2 + 2 * i]);
        if (hi < 0 || lo < 0) return White();
        channels[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return {channels[0], channels[1], channels[2], channels[3]};
}

uint32_t Color::ToRgba8() const {
    auto c = [](float v) { return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return (c(r) << 24) | (c(g) << 16) | (c(b) << 8) | c(a);
}

}  // namespace platform
