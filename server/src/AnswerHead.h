#pragma once
#include <string>

namespace server {

// Edits to an answer the HTTP library wrote whole (status line, headers,
// body), made by the event loop before it sends it.
class AnswerHead {
public:
    // "HTTP/1.1 200 ..." gives 200; 0 when it is not an answer.
    static int Status(const std::string& answer);
    // Makes the answer say the connection closes after it: drops its
    // Connection and Keep-Alive headers and adds "Connection: close".
    static void MarkClose(std::string& answer);
    // Drops the Keep-Alive header the HTTP library writes: its timeout and
    // request count are not the ones the event loops apply.
    static void DropKeepAlive(std::string& answer);
};

}  // namespace server
