#pragma once
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace server {

// One file of the web game as it is served: its bytes, its content type and
// ETag, and its gzip and brotli forms, made once when a client first asks
// for them (or read from a .gz / .br file beside it that is not older).
class WebFile {
public:
    enum class Encoding { Identity, Gzip, Brotli };

    WebFile(std::filesystem::path path, std::string body);
    const std::string& ContentType() const { return contentType_; }
    bool Compressible() const { return compressible_; }
    // The ETag of one form (each encoding has its own, as its bytes differ).
    std::string ETag(Encoding encoding) const;
    const std::string& Body(Encoding encoding);

    static std::string ContentTypeOf(const std::filesystem::path& path);
    // The whole file, or nothing when it cannot be read.
    static std::optional<std::string> Read(const std::filesystem::path& path);

private:
    // One compressed form, made (or read from beside the file) once.
    const std::string& Form(std::once_flag& once, std::string& form, const char* suffix,
                            std::string (*compress)(std::string_view));

    std::filesystem::path path_;
    std::string contentType_;
    bool compressible_ = false;
    std::string hash_;
    std::string identity_;
    std::once_flag gzipOnce_, brotliOnce_;
    std::string gzip_, brotli_;
};

}  // namespace server
