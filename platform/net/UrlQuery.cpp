/*
 * Turns keys and values into query text: Append() picks the joining character, Build() strings the
 * pairs together and Encode() escapes each part. Nothing is kept between calls.
 */
#include "platform/net/UrlQuery.h"

namespace platform {

std::string UrlQuery::Encode(std::string_view component) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(component.size());
    // Read as unsigned, so bytes from 0x80 up give a valid index after the shift below.
    for (unsigned char c : component) {
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                                (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' || c == '~';
        if (unreserved) {
            out.push_back(static_cast<char>(c));
        } else {
            // The high four bits come first: '/' is 0x2F and becomes "%2F".
            out.push_back('%');
            out.push_back(kHex[c >> 4]);
            out.push_back(kHex[c & 0x0f]);
        }
    }
    return out;
}

std::string UrlQuery::EncodePathSegment(std::string_view segment) {
    // Dots are unreserved, so Encode() alone would leave both names as they are.
    if (segment == "." || segment == "..") return segment.size() == 1 ? "%2E" : "%2E%2E";
    return Encode(segment);
}

std::string UrlQuery::Build(const Params& params) {
    std::string out;
    for (const auto& [key, value] : params) {
        // Each pair writes at least "=", so from the second pair on there is always a separator,
        // even after an empty key.
        if (!out.empty()) out.push_back('&');
        out += Encode(key);
        out.push_back('=');
        out += Encode(value);
    }
    return out;
}

std::string UrlQuery::Append(const std::string& url, const Params& params) {
    if (params.empty()) return url;
    // A url that already has a '?' continues its query: "p?a=1" plus b=2 gives "p?a=1&b=2".
    return url + (url.find('?') == std::string::npos ? "?" : "&") + Build(params);
}

}  // namespace platform
