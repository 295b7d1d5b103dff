#include "server/src/WebGameFiles.h"

#include <memory>

namespace server {
namespace {
std::string Trim(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

bool IsHex(const std::string& text) {
    return text.find_first_not_of("0123456789abcdefABCDEF") == std::string::npos;
}

// The comma-separated items of a header, trimmed.
std::vector<std::string> Items(const std::string& header) {
    std::vector<std::string> items;
    size_t start = 0;
    while (start <= header.size()) {
        size_t end = header.find(',', start);
        if (end == std::string::npos) end = header.size();
        if (auto item = Trim(header.substr(start, end - start)); !item.empty()) items.push_back(item);
        start = end + 1;
    }
    return items;
}
}  // namespace

WebGameFiles::WebGameFiles(const std::string& folder) : root_(folder) {}

void WebGameFiles::Register(httplib::Server& http, const std::string& folder) {
    auto files = std::make_shared<WebGameFiles>(folder);
    http.Get(R"(/.*)", [files](const httplib::Request& req, httplib::Response& res) { files->Serve(req, res); });
}

bool WebGameFiles::HashedName(const std::string& fileName) {
    const size_t extension = fileName.rfind('.');
    if (extension == std::string::npos || extension == 0) return false;
    const size_t mark = fileName.find_last_of(".-", extension - 1);
    if (mark == std::string::npos || mark == 0) return false;
    const std::string segment = fileName.substr(mark + 1, extension - mark - 1);
    return segment.size() >= 8 && segment.size() <= 64 && IsHex(segment);
}

WebFile::Encoding WebGameFiles::Negotiate(const std::string& acceptEncoding) {
    bool gzip = false, brotli = false;
    for (const auto& item : Items(acceptEncoding)) {
        const size_t semicolon = item.find(';');
        const std::string name = Trim(item.substr(0, semicolon));
        bool accepted = true;
        if (semicolon != std::string::npos) {
            const std::string parameter = Trim(item.substr(semicolon + 1));
            if (parameter.starts_with("q=")) {
                const std::string q = parameter.substr(2);
                accepted = q.find_first_not_of("0.") != std::string::npos;  // "0", "0.0", "0.000" refuse
            }
        }
        if (name == "br") brotli = accepted;
        if (name == "gzip") gzip = accepted;
    }
    if (brotli) return WebFile::Encoding::Brotli;
    if (gzip) return WebFile::Encoding::Gzip;
    return WebFile::Encoding::Identity;
}

bool WebGameFiles::Matches(const std::string& ifNoneMatch, const std::string& etag) {
    for (const auto& item : Items(ifNoneMatch)) {
        // Weak comparison, as If-None-Match asks for.
        if (item == "*" || item == etag || item == "W/" + etag) return true;
    }
    return false;
}

void WebGameFiles::Serve(const httplib::Request& req, httplib::Response& res) {
    const auto path = root_.Resolve(req.path);
    if (!path) {
        res.status = 404;
        return;
    }
    auto file = cache_.Get(*path);
    const auto encoding =
        file->Compressible() ? Negotiate(req.get_header_value("Accept-Encoding")) : WebFile::Encoding::Identity;
    const std::string etag = file->ETag(encoding);
    res.headers.erase("Cache-Control");
    res.set_header("Cache-Control", HashedName(path->filename().string()) ? "public, max-age=31536000, immutable"
                                                                           : "no-cache");
    res.set_header("ETag", etag);
    res.set_header("X-Content-Type-Options", "nosniff");
    if (file->Compressible()) res.set_header("Vary", "Accept-Encoding");
    if (Matches(req.get_header_value("If-None-Match"), etag)) {
        res.status = 304;
        return;
    }
    // httplib would compress text bodies once more after us: it goes by the
    // request's Accept-Encoding alone, so the request (httplib's own
    // non-const object, handed to handlers as const) no longer offers any.
    const_cast<httplib::Request&>(req).headers.erase("Accept-Encoding");
    res.status = 200;
    res.set_content(file->Body(encoding), file->ContentType());
    if (encoding == WebFile::Encoding::Brotli) res.set_header("Content-Encoding", "br");
    if (encoding == WebFile::Encoding::Gzip) res.set_header("Content-Encoding", "gzip");
}

}  // namespace server
