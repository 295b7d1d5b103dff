#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

namespace server {

// A quick read of the plainest JSON objects, the shape the game's own
// requests have: one level of "key": value members whose values are
// integers or texts of printable ASCII without escapes. Anything else
// (other values, escapes, other bytes, a repeated key, malformed text) is
// not read here but left to the full parser, which decides, so both ways
// give the same answer for every body.
class FlatJsonObject {
public:
    struct Member {
        std::string_view key;
        bool isText = false;
        std::string_view text;  // a text's characters, without the quotes
        int64_t integer = 0;
    };
    // False when the body is not of that shape.
    static bool Read(std::string_view body, std::vector<Member>& members);
};

}  // namespace server
