#pragma once
#include <cstddef>
#include <string>

namespace server {

// Where the first HTTP request in a connection's buffered bytes ends, read
// from its head alone. Requests are only ever handed on once complete, so
// nothing downstream waits on a socket; anything the framing cannot be sure
// of is refused rather than guessed.
class RequestFraming {
public:
    enum class Kind {
        Incomplete,   // more bytes needed
        Complete,     // `length` bytes make the request
        TooLarge,     // a body over the limit is announced (413)
        Chunked,      // a Transfer-Encoding body (411: send a Content-Length)
        BadLength,    // repeated, conflicting or malformed Content-Length (400)
        BadHeader,    // a header line that is not "Name: value" (400)
        BadLineEnd,   // a CR or LF in the head outside a CRLF (400)
        HeadTooLarge  // the head is over the limit without ending (431)
    };
    struct Result {
        Kind kind = Kind::Incomplete;
        size_t length = 0;
    };
    static constexpr size_t kMaxHeadBytes = 16 * 1024;

    static Result Frame(const std::string& data, size_t maxBody);
    // The whole answer (status line, headers, error body) that refuses a
    // request of `kind`, closing the connection.
    static const std::string& Refusal(Kind kind);
};

}  // namespace server
