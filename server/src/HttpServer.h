#pragma once
#include "server/src/EventLoopServer.h"

#include <httplib.h>
#include <string>

namespace server {

// The HTTP front: cpp-httplib's routing and request handling, driven by our
// event loops, with the API's limits and error shapes.
class HttpServer {
public:
    static constexpr size_t kMaxBody = 64 * 1024;

    explicit HttpServer(LoopOptions options);
    httplib::Server& Routes() { return http_; }
    EventLoopServer& Loops() { return http_; }

    // Binds the address (port 0 picks a free one); answers the port or -1.
    int Bind(const std::string& host, int port);
    // Serves until Stop(); false when serving failed.
    bool Serve();
    void Stop();
    bool IsRunning() const { return http_.Running(); }

private:
    EventLoopServer http_;
};

}  // namespace server
