#pragma once
#include "server/src/DeferredReply.h"

#include <httplib.h>

#include <atomic>
#include <functional>
#include <memory>
#include <unordered_map>
#include <string>
#include <thread>
#include <vector>

namespace server {

// httplib's request handling driven by epoll: each of N threads runs its own
// event loop over many keep-alive connections and hands a request to httplib
// only once it has fully arrived, so a few threads serve many clients fairly
// and an idle or slow client never holds a thread.
class EventLoopServer : public httplib::Server {
public:
    EventLoopServer(int threads, size_t maxRequestBytes);
    ~EventLoopServer() override;

    // Binds (port 0 picks a free one); answers the port or -1.
    int Bind(const std::string& host, int port);
    // Serves on `threads` loops until Stop(); blocks the caller.
    bool Serve();
    void Stop();
    bool Running() const { return running_; }

    // Length of the first request in `data` when it has fully arrived; 0
    // when more bytes are needed; kTooLarge when it announces a body over
    // maxBody; npos when it is to be handed to httplib as it is (chunked,
    // malformed), to answer or refuse.
    static size_t CompleteRequestLength(const std::string& data, size_t maxBody);
    static constexpr size_t kTooLarge = std::string::npos - 1;

    // Called by a handler running on one of the loops: its answer will be
    // sent through the returned reply instead (whatever the handler puts in
    // its Response is dropped). Nothing when the handler is not on a loop.
    static std::unique_ptr<DeferredReply> Defer();
    // Headers (each "Name: value\r\n") every deferred answer carries.
    void SetDeferredHeaders(std::string headers) { deferredHeaders_ = std::move(headers); }

private:
    struct Connection;
    class BufferStream;
    struct Dispatch;
    void Loop(int epollFd, std::shared_ptr<DeferredReply::Mailbox> mailbox);
    // Sends the answers that arrived in the mailbox, then serves what their
    // connections had buffered meanwhile.
    void DeliverLetters(const std::shared_ptr<DeferredReply::Mailbox>& mailbox, std::unordered_map<int, std::unique_ptr<Connection>>& conns,
                        const std::function<void(int)>& closeConn);
    // Answers every complete request buffered on `conn`; false when the
    // connection is to be closed.
    bool DispatchBuffered(Connection& conn, const std::shared_ptr<DeferredReply::Mailbox>& mailbox);

    static thread_local Dispatch* current_;
    std::string deferredHeaders_;
    int threads_;
    size_t maxRequestBytes_;
    int stopFd_ = -1;
    std::atomic<bool> running_{false};
    std::atomic<bool> stopping_{false};
};

}  // namespace server
