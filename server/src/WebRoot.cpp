#include "server/src/WebRoot.h"

#include <algorithm>
#include <stdexcept>
#include <system_error>

namespace server {

WebRoot::WebRoot(const std::string& folder) {
    std::error_code ec;
    folder_ = std::filesystem::canonical(folder, ec);
    if (ec || !std::filesystem::is_directory(folder_, ec))
        throw std::runtime_error("web_root " + folder + " is not a folder");
}

std::optional<std::filesystem::path> WebRoot::Resolve(const std::string& urlPath) const {
    if (urlPath.empty() || urlPath.front() != '/' || urlPath.size() > 1024) return std::nullopt;
    std::filesystem::path relative;
    size_t start = 1;
    while (start <= urlPath.size()) {
        size_t end = urlPath.find('/', start);
        if (end == std::string::npos) end = urlPath.size();
        const std::string segment = urlPath.substr(start, end - start);
        if (!segment.empty()) {
            // Hidden names cover "." and ".." too.
            if (segment.front() == '.' || segment.find('\\') != std::string::npos ||
                segment.find('\0') != std::string::npos)
                return std::nullopt;
            relative /= segment;
        } else if (end != urlPath.size()) {
            return std::nullopt;  // "//" inside the path
        }
        start = end + 1;
    }
    if (urlPath.back() == '/') relative /= "index.html";
    std::error_code ec;
    const auto file = std::filesystem::canonical(folder_ / relative, ec);
    if (ec) return std::nullopt;
    // The canonical path has every link resolved: it must still lie inside.
    const auto [rootEnd, fileAt] = std::mismatch(folder_.begin(), folder_.end(), file.begin(), file.end());
    if (rootEnd != folder_.end() || fileAt == file.end()) return std::nullopt;
    if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
    return file;
}

}  // namespace server
