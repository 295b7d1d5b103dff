#include "server/src/AnswerHead.h"

#include <strings.h>

#include <cstdlib>

namespace server {
namespace {
// Erases every header line of the head named `name` ("Keep-Alive:");
// answers where the head's blank line now starts.
size_t EraseHeaders(std::string& answer, size_t end, const char* name, size_t length) {
    size_t line = answer.find("\r\n") + 2;  // the first header line
    while (line < end + 2) {
        size_t next = answer.find("\r\n", line) + 2;
        if (answer.size() > line + length && strncasecmp(answer.data() + line, name, length) == 0) {
            answer.erase(line, next - line);
            end -= next - line;
        } else {
            line = next;
        }
    }
    return end;
}
}  // namespace

int AnswerHead::Status(const std::string& answer) {
    if (answer.size() < 12 || answer.compare(0, 5, "HTTP/") != 0) return 0;
    return std::atoi(answer.c_str() + 9);
}

void AnswerHead::MarkClose(std::string& answer) {
    size_t end = answer.find("\r\n\r\n");
    if (end == std::string::npos) return;
    end = EraseHeaders(answer, end, "connection:", 11);
    end = EraseHeaders(answer, end, "keep-alive:", 11);
    answer.insert(end + 2, "Connection: close\r\n");
}

void AnswerHead::DropKeepAlive(std::string& answer) {
    size_t end = answer.find("\r\n\r\n");
    if (end != std::string::npos) EraseHeaders(answer, end, "keep-alive:", 11);
}

}  // namespace server
