#include "server/src/WebFile.h"

#include "server/src/Compression.h"
#include "server/src/Crypto.h"

#include <fstream>
#include <iterator>
#include <optional>
#include <system_error>
#include <unordered_map>

namespace server {
namespace {
std::optional<std::string> ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return data;
}

// A precompressed copy beside the file, if there is one no older than it.
std::optional<std::string> Sibling(const std::filesystem::path& path, const char* suffix) {
    std::error_code ec;
    const std::filesystem::path sibling = path.string() + suffix;
    if (!std::filesystem::is_regular_file(sibling, ec) || std::filesystem::is_symlink(sibling, ec)) return std::nullopt;
    if (std::filesystem::last_write_time(sibling, ec) < std::filesystem::last_write_time(path, ec)) return std::nullopt;
    return ReadFile(sibling);
}
}  // namespace

WebFile::WebFile(std::filesystem::path path, std::string body)
    : path_(std::move(path)),
      contentType_(ContentTypeOf(path_)),
      compressible_(Compression::Worthwhile(contentType_)),
      hash_(Crypto::Hex(Crypto::Sha256(body)).substr(0, 24)),
      identity_(std::move(body)) {}

std::string WebFile::ETag(Encoding encoding) const {
    const char* suffix = encoding == Encoding::Gzip ? "-gz" : encoding == Encoding::Brotli ? "-br" : "";
    return "\"" + hash_ + suffix + "\"";
}

const std::string& WebFile::Body(Encoding encoding) {
    if (encoding == Encoding::Gzip) return Form(gzipOnce_, gzip_, ".gz", Compression::Gzip);
    if (encoding == Encoding::Brotli) return Form(brotliOnce_, brotli_, ".br", Compression::Brotli);
    return identity_;
}

const std::string& WebFile::Form(std::once_flag& once, std::string& form, const char* suffix,
                                 std::string (*compress)(std::string_view)) {
    std::call_once(once, [&] {
        auto ready = Sibling(path_, suffix);
        form = ready ? std::move(*ready) : compress(identity_);
    });
    return form;
}

std::string WebFile::ContentTypeOf(const std::filesystem::path& path) {
    static const std::unordered_map<std::string, std::string> types = {
        {".html", "text/html; charset=utf-8"},
        {".js", "application/javascript; charset=utf-8"},
        {".mjs", "application/javascript; charset=utf-8"},
        {".wasm", "application/wasm"},
        {".data", "application/octet-stream"},
        {".json", "application/json"},
        {".webmanifest", "application/manifest+json"},
        {".css", "text/css; charset=utf-8"},
        {".txt", "text/plain; charset=utf-8"},
        {".svg", "image/svg+xml"},
        {".png", "image/png"},
        {".jpg", "image/jpeg"},
        {".jpeg", "image/jpeg"},
        {".webp", "image/webp"},
        {".ico", "image/x-icon"},
        {".ttf", "font/ttf"},
        {".otf", "font/otf"},
        {".woff2", "font/woff2"},
    };
    auto it = types.find(path.extension().string());
    return it == types.end() ? "application/octet-stream" : it->second;
}

std::optional<std::string> WebFile::Read(const std::filesystem::path& path) { return ReadFile(path); }

}  // namespace server
