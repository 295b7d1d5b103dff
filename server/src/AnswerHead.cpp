#include "server/src/AnswerHead.h"

#include <strings.h>

#include <cstdlib>

namespace server {
namespace {
bool StartsWithName(const std::string& s, size_t at, const char* name, size_t length) {
    return s.size() > at + length && strncasecmp(s.data() + at, name, length) == 0;
}
}  // namespace

int AnswerHead::Status(const std::string& answer) {
    if (answer.size() < 12 || answer.compare(0, 5, "HTTP/") != 0) return 0;
    return std::atoi(answer.c_str() + 9);
}

void AnswerHead::MarkClose(std::string& answer) {
    size_t end = answer.find("\r\n\r\n");
    if (end == std::string::npos) return;
    size_t line = answer.find("\r\n") + 2;  // the first header line
    while (line < end + 2) {
        size_t next = answer.find("\r\n", line) + 2;
        if (StartsWithName(answer, line, "connection:", 11) || StartsWithName(answer, line, "keep-alive:", 11)) {
            answer.erase(line, next - line);
            end -= next - line;
        } else {
            line = next;
        }
    }
    answer.insert(end + 2, "Connection: close\r\n");
}

}  // namespace server
