#pragma once
#include "server/src/AddressInputBudget.h"
#include "server/src/AddressQuota.h"
#include "server/src/DeferredReply.h"
#include "server/src/WorkerPool.h"

#include <httplib.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace server {

struct LoopOptions {
    int threads = 2;   // event loops
    int workers = 8;   // threads that run the handlers
    size_t maxBody = 64 * 1024;
    int64_t requestTimeoutMs = 10000;  // a request must arrive complete within this
    int64_t idleTimeoutMs = 60000;     // keep-alive connections idle this long are closed
    int maxConnectionsPerAddress = 0;  // 0: no limit
    int64_t shutdownGraceMs = 10000;   // Stop() waits this long for answers in flight
    // Unanswered input the connections of one address may hold together
    // (0: no limit); one connection holds at most a full request's worth.
    size_t maxInputPerAddress = 8 << 20;
    // Requests whose head starts with one of these ("POST /v1/rpc/x ") run
    // on the loop thread itself instead of a worker: only for handlers that
    // never block (they hand their work on and answer through Defer()),
    // which saves two thread hand-overs a request.
    std::vector<std::string> inlinePrefixes = {};
};

// One answered request, as the access log and the metrics see it.
struct Exchange {
    std::string method;
    std::string path;  // without the query
    int status = 0;
    double seconds = 0;  // from the complete request to its answer
    std::string clientAddress;
};

// httplib's request handling driven by epoll. N threads each run an event
// loop over many keep-alive connections; a loop only reads, frames and
// writes, never blocks on a socket or on storage. A request is handed to a
// worker thread once it has fully arrived (bodies need a Content-Length:
// chunked ones are refused), and its answer comes back to the loop, which
// sends it without waiting. Answers on a connection stay in request order.
class EventLoopServer : public httplib::Server {
public:
    explicit EventLoopServer(LoopOptions options);
    ~EventLoopServer() override;

    // Binds (port 0 picks a free one); answers the port or -1.
    int Bind(const std::string& host, int port);
    // Serves until Stop() has drained the connections; blocks the caller.
    bool Serve();
    // Stops accepting, answers what was already read (up to the grace
    // time), closes the connections; Serve() then returns.
    void Stop();
    bool Running() const { return running_; }

    // Called by a handler: its answer will be sent through the returned
    // reply instead (whatever the handler puts in its Response is dropped).
    // Nothing when the handler is not run by this server.
    static std::unique_ptr<DeferredReply> Defer();
    // The client address the handlers worked out (behind a proxy), for the
    // access log; called from a handler or httplib's logger.
    static void NoteClientAddress(std::string address);
    // Headers (each "Name: value\r\n") every deferred answer carries.
    void SetDeferredHeaders(std::string headers) { deferredHeaders_ = std::move(headers); }
    // Runs on a loop thread for every answered request; must not block.
    void OnExchange(std::function<void(const Exchange&)> hook) { onExchange_ = std::move(hook); }

    int64_t OpenConnections() const { return openConnections_; }
    uint64_t RefusedConnections() const { return refusedConnections_; }
    uint64_t TimedOutConnections() const { return timedOut_; }
    // Bytes read from clients and not yet handed to a handler.
    int64_t BufferedInputBytes() const { return bufferedInput_; }

private:
    struct Connection;
    struct Loop;
    struct Dispatch;
    void RunLoop(Loop& loop);
    void Accept(Loop& loop);
    void PauseAccepting(Loop& loop);
    void StartDraining(Loop& loop);
    void Readable(Loop& loop, Connection& conn);
    // Hands the next complete request buffered on `conn` to a worker; false
    // when it refused the request and closed the connection (`conn` is gone).
    bool DispatchNext(Loop& loop, Connection& conn);
    DeferredReply::Mailbox::Letter RunRequest(std::shared_ptr<DeferredReply::Mailbox> mailbox, int fd, uint64_t serial,
                                              std::string request, std::string ip, int port, bool close);
    void DeliverLetters(Loop& loop);
    void Deliver(Loop& loop, DeferredReply::Mailbox::Letter& letter);
    bool RunsInline(const std::string& request) const;
    void Finish(Loop& loop, Connection& conn);
    // Sends what it can of conn.out; false when the connection is done.
    bool Flush(Loop& loop, Connection& conn);
    void SetEvents(Loop& loop, Connection& conn, uint32_t events);
    // Sets what the loop waits for on `conn`: output while some is unsent,
    // input while the connection has room for it.
    void UpdateEvents(Loop& loop, Connection& conn);
    size_t InputLimit() const;
    // Drops the first `bytes` of conn.in, releasing them from the budgets.
    void ConsumeInput(Connection& conn, size_t bytes);
    // Whether conn.in holds a request (or a refusal) ready to dispatch.
    bool HasNextRequest(const Connection& conn) const;
    void Close(Loop& loop, int fd);
    void Sweep(Loop& loop, int64_t nowMs);
    void Record(const Connection& conn, int status, const std::string& clientAddress);

    static thread_local Dispatch* current_;
    LoopOptions options_;
    std::string deferredHeaders_;
    std::function<void(const Exchange&)> onExchange_;
    std::string host_;
    int port_ = 0;
    int stopFd_ = -1;
    int listenFd_ = -1;
    std::atomic<int> spareFd_{-1};
    std::atomic<int> accepting_{0};
    std::atomic<bool> running_{false};
    std::atomic<bool> stopping_{false};
    std::atomic<int64_t> openConnections_{0};
    std::atomic<uint64_t> refusedConnections_{0};
    std::atomic<uint64_t> timedOut_{0};
    std::atomic<int64_t> bufferedInput_{0};
    AddressQuota quota_;
    AddressInputBudget inputBudget_;
    std::unique_ptr<WorkerPool> workers_;
};

}  // namespace server
