/*
 * Wraps the event-loop server with the API's body limit, caching header and JSON errors, all set
 * in the constructor; the other methods forward to it.
 */
#include "server/src/HttpServer.h"

#include "server/src/ApiReply.h"
#include "server/src/ServerLog.h"

namespace server {

HttpServer::HttpServer(LoopOptions options) : http_([&] {
    // Overrides the caller's value, so the loops and httplib enforce the same limit.
    options.maxBody = kMaxBody;
    return options;
}()) {
    http_.set_payload_max_length(kMaxBody);
    http_.set_default_headers({{"Cache-Control", "no-store"}});
    // Deferred answers do not go through the handler's Response, so the header is given to them
    // separately.
    http_.SetDeferredHeaders("Cache-Control: no-store\r\n");
    // Every error answer carries the API's error object, including the ones
    // httplib makes itself (unknown path 404, body too large 413, ...).
    http_.set_error_handler(httplib::Server::HandlerWithResponse([](const httplib::Request&, httplib::Response& res) {
        // A handler that already wrote its own error body keeps it.
        if (res.body.empty())
            ApiReply::Error(res, res.status, ApiReply::CodeForStatus(res.status),
                            res.status == 413 ? "body larger than 64 KiB" : ApiReply::CodeForStatus(res.status));
        return httplib::Server::HandlerResponse::Handled;
    }));
    http_.set_exception_handler([](const httplib::Request& req, httplib::Response& res, std::exception_ptr ep) {
        std::string what = "unknown error";
        try {
            std::rethrow_exception(ep);
        } catch (const std::exception& e) {
            what = e.what();
        } catch (...) {
        }
        // The exception text goes to the log alone; the client gets a fixed message.
        ServerLog::Error("request " + req.method + " " + req.path + " failed: " + what);
        ApiReply::Error(res, 500, "internal", "internal error");
    });
}

int HttpServer::Bind(const std::string& host, int port) { return http_.Bind(host, port); }

bool HttpServer::Serve() { return http_.Serve(); }

void HttpServer::Stop() { http_.Stop(); }

}  // namespace server
