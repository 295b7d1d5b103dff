#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

// Builds URL query texts. Every byte outside the unreserved set
// (A-Z a-z 0-9 - . _ ~) is percent-encoded, so user input never changes the
// shape of a URL.
class UrlQuery {
public:
    using Params = std::vector<std::pair<std::string, std::string>>;

    static std::string Encode(std::string_view component);
    // Encode() for one path segment; "." and ".." are encoded too, so a name
    // can never climb out of its place in the path.
    static std::string EncodePathSegment(std::string_view segment);
    // "a=1&b=x%20y" (no leading "?"); keys may repeat.
    static std::string Build(const Params& params);
    // url + "?" + Build(params), or url alone when params is empty.
    static std::string Append(const std::string& url, const Params& params);
};

}  // namespace platform
