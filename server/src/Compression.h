#pragma once
#include <string>
#include <string_view>

namespace server {

// Whole-buffer compression for the web game's files: gzip (zlib) and
// brotli. Both throw std::runtime_error when the library fails.
class Compression {
public:
    static std::string Gzip(std::string_view data);
    static std::string Brotli(std::string_view data);
    // Whether a file of this content type is worth compressing (text, the
    // wasm and its data package; not pictures or fonts that are already packed).
    static bool Worthwhile(std::string_view contentType);
};

}  // namespace server
