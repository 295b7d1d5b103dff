#pragma once
#include <httplib.h>

#include <optional>
#include <string_view>

namespace server {

// The request a route of the event loop's own (EventLoopServer::Route) sees,
// read straight from the bytes RequestFraming found complete, without the
// HTTP library's stream parsing and routing. The framing has already
// refused every head it is not sure of (bare CR or LF, malformed header
// lines, two lengths, Transfer-Encoding), so this reads the plain shape
// only and leaves anything else to the library.
class DirectRequest {
public:
    // The request line "METHOD TARGET HTTP/1.1" of a framed request.
    struct Line {
        std::string_view method;
        std::string_view target;
    };
    // Nothing unless the line is plain: HTTP/1.1 and a target without a
    // query or an escape.
    static std::optional<Line> RequestLine(std::string_view request);

    // Fills `req` (method, path, headers, body) from a complete request
    // whose line is plain; false leaves the request to the library (an
    // Expect header, say). `close` is set when the client asks to close.
    static bool Read(std::string_view request, httplib::Request& req, bool& close);
};

}  // namespace server
