#include "server/src/RequestFraming.h"

#include <strings.h>

#include <algorithm>
#include <string_view>

namespace server {
namespace {
std::string MakeRefusal(const char* status, const char* code, const char* message) {
    std::string body = std::string(R"({"error":{"code":")") + code + R"(","message":")" + message + "\"}}";
    return std::string("HTTP/1.1 ") + status + "\r\nContent-Type: application/json\r\nContent-Length: " +
           std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
}

bool IsTokenChar(char c) {
    return c > 0x20 && c < 0x7F && c != ':' && c != '(' && c != ')' && c != ',' && c != '/' && c != ';' &&
           c != '<' && c != '=' && c != '>' && c != '?' && c != '@' && c != '[' && c != '\\' && c != ']' &&
           c != '{' && c != '}' && c != '"';
}
// A CR or LF that is not part of a CRLF within data[0, end): another
// parser could end a line there (a header hidden in another's value), so
// such a head is refused, not read.
// One pass over the bytes: find_first_of with a set calls memchr per byte.
bool HasBareLineEnd(const std::string& data, size_t end) {
    const size_t size = std::min(end, data.size());
    for (size_t at = 0; at < size; ++at) {
        const char c = data[at];
        if (c != '\r' && c != '\n') continue;
        if (c == '\n') return true;
        if (at + 1 < data.size() && data[at + 1] != '\n') return true;
        ++at;  // the LF of this CRLF
    }
    return false;
}
}  // namespace

RequestFraming::Result RequestFraming::Frame(const std::string& data, size_t maxBody) {
    size_t end = data.find("\r\n\r\n");
    if (HasBareLineEnd(data, std::min(end == std::string::npos ? data.size() : end + 4, kMaxHeadBytes)))
        return {Kind::BadLineEnd, 0};
    if (end == std::string::npos)
        return {data.size() > kMaxHeadBytes ? Kind::HeadTooLarge : Kind::Incomplete, 0};
    if (end + 4 > kMaxHeadBytes) return {Kind::HeadTooLarge, 0};
    const size_t headEnd = end + 4;
    bool haveLength = false;
    size_t contentLength = 0;
    size_t pos = data.find("\r\n");
    while (pos != std::string::npos && pos < end) {
        size_t next = data.find("\r\n", pos + 2);
        std::string_view line(data.data() + pos + 2, next - pos - 2);
        pos = next;
        size_t colon = line.find(':');
        if (colon == std::string_view::npos || colon == 0) return {Kind::BadHeader, 0};
        std::string_view name = line.substr(0, colon);
        for (char c : name)
            if (!IsTokenChar(c)) return {Kind::BadHeader, 0};
        if (name.size() == 17 && strncasecmp(name.data(), "transfer-encoding", 17) == 0) return {Kind::Chunked, 0};
        if (name.size() != 14 || strncasecmp(name.data(), "content-length", 14) != 0) continue;
        // Two lengths could be read two ways by two parsers: refuse even equal ones.
        if (haveLength) return {Kind::BadLength, 0};
        haveLength = true;
        std::string_view v = line.substr(colon + 1);
        while (!v.empty() && (v.front() == ' ' || v.front() == '\t')) v.remove_prefix(1);
        while (!v.empty() && (v.back() == ' ' || v.back() == '\t')) v.remove_suffix(1);
        if (v.empty()) return {Kind::BadLength, 0};
        for (char c : v) {
            if (c < '0' || c > '9') return {Kind::BadLength, 0};
            if (contentLength > maxBody) break;
            contentLength = contentLength * 10 + size_t(c - '0');
        }
    }
    // Checked after every header: a later Transfer-Encoding must still refuse.
    if (contentLength > maxBody) return {Kind::TooLarge, 0};
    if (data.size() < headEnd + contentLength) return {Kind::Incomplete, 0};
    return {Kind::Complete, headEnd + contentLength};
}

const std::string& RequestFraming::Refusal(Kind kind) {
    static const std::string tooLarge = MakeRefusal("413 Payload Too Large", "payload_too_large", "body larger than 64 KiB");
    static const std::string chunked =
        MakeRefusal("411 Length Required", "length_required", "send the body with a Content-Length");
    static const std::string badLength =
        MakeRefusal("400 Bad Request", "bad_request", "one Content-Length of decimal digits, please");
    static const std::string badHeader = MakeRefusal("400 Bad Request", "bad_request", "malformed header line");
    static const std::string badLineEnd =
        MakeRefusal("400 Bad Request", "bad_request", "every line of the head must end with CRLF");
    static const std::string headTooLarge =
        MakeRefusal("431 Request Header Fields Too Large", "headers_too_large", "request head larger than 16 KiB");
    switch (kind) {
        case Kind::TooLarge: return tooLarge;
        case Kind::Chunked: return chunked;
        case Kind::BadLength: return badLength;
        case Kind::HeadTooLarge: return headTooLarge;
        case Kind::BadLineEnd: return badLineEnd;
        default: return badHeader;
    }
}

}  // namespace server
