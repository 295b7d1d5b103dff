#include "server/src/DirectRequest.h"

#include <strings.h>

namespace server {
namespace {
std::string_view Trim(std::string_view v) {
    while (!v.empty() && (v.front() == ' ' || v.front() == '\t')) v.remove_prefix(1);
    while (!v.empty() && (v.back() == ' ' || v.back() == '\t')) v.remove_suffix(1);
    return v;
}

bool NameIs(std::string_view name, std::string_view expected) {
    return name.size() == expected.size() && strncasecmp(name.data(), expected.data(), name.size()) == 0;
}
}  // namespace

std::optional<DirectRequest::Line> DirectRequest::RequestLine(std::string_view request) {
    size_t end = request.find("\r\n");
    if (end == std::string_view::npos) return std::nullopt;
    std::string_view line = request.substr(0, end);
    size_t first = line.find(' ');
    size_t last = line.rfind(' ');
    if (first == std::string_view::npos || first == 0 || last == first || line.substr(last + 1) != "HTTP/1.1")
        return std::nullopt;
    std::string_view target = line.substr(first + 1, last - first - 1);
    if (target.empty() || target.front() != '/' || target.find_first_of("?%# ") != std::string_view::npos)
        return std::nullopt;
    return Line{line.substr(0, first), target};
}

bool DirectRequest::Read(std::string_view request, httplib::Request& req, bool& close) {
    auto line = RequestLine(request);
    if (!line) return false;
    size_t headEnd = request.find("\r\n\r\n");
    if (headEnd == std::string_view::npos) return false;
    req.method.assign(line->method);
    req.target.assign(line->target);
    req.path = req.target;
    req.version = "HTTP/1.1";
    close = false;
    size_t pos = request.find("\r\n") + 2;
    while (pos < headEnd + 2) {
        size_t next = request.find("\r\n", pos);
        std::string_view header = request.substr(pos, next - pos);
        pos = next + 2;
        size_t colon = header.find(':');
        if (colon == std::string_view::npos) return false;
        std::string_view name = header.substr(0, colon);
        std::string_view value = Trim(header.substr(colon + 1));
        // 100-continue and upgrades are the library's to handle.
        if (NameIs(name, "expect") || NameIs(name, "upgrade")) return false;
        if (NameIs(name, "connection") && value == "close") close = true;
        req.headers.emplace(std::string(name), std::string(value));
    }
    req.body.assign(request.substr(headEnd + 4));
    return true;
}

}  // namespace server
