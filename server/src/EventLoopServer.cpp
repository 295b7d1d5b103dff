#include "server/src/EventLoopServer.h"

#include "server/src/AnswerHead.h"
#include "server/src/BufferStream.h"
#include "server/src/DirectRequest.h"
#include "server/src/RequestFraming.h"
#include "server/src/ServerLog.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <thread>
#include <vector>

namespace server {
namespace {
constexpr size_t kMaxPendingOut = 1 << 20;  // stop taking requests while this much is unsent
constexpr int64_t kAcceptPauseMs = 100;     // out of descriptors: stop accepting this long
constexpr int64_t kDrainIdleMs = 200;       // draining: an idle connection may send one more request this long
constexpr uint64_t kConnTag = uint64_t(1) << 63;

int64_t NowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

int64_t NowUs() {
    using namespace std::chrono;
    return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

void ParseRequestLine(const std::string& request, std::string& method, std::string& path) {
    size_t lineEnd = std::min(request.find("\r\n"), size_t(2048));
    size_t space = request.find(' ');
    if (space == std::string::npos || space > lineEnd) return;
    method = request.substr(0, std::min<size_t>(space, 16));
    size_t end = request.find_first_of(" ?", space + 1);
    if (end == std::string::npos || end > lineEnd) end = lineEnd;
    path = request.substr(space + 1, std::min<size_t>(end - space - 1, 256));
}

std::string AddressText(const sockaddr_storage& addr, int& port) {
    char text[INET6_ADDRSTRLEN] = {};
    port = 0;
    if (addr.ss_family == AF_INET) {
        auto* a = reinterpret_cast<const sockaddr_in*>(&addr);
        inet_ntop(AF_INET, &a->sin_addr, text, sizeof text);
        port = ntohs(a->sin_port);
    } else if (addr.ss_family == AF_INET6) {
        auto* a = reinterpret_cast<const sockaddr_in6*>(&addr);
        inet_ntop(AF_INET6, &a->sin6_addr, text, sizeof text);
        port = ntohs(a->sin6_port);
    }
    return text;
}

int OpenSpare() { return ::open("/dev/null", O_RDONLY | O_CLOEXEC); }
}  // namespace

struct EventLoopServer::Connection {
    int fd = -1;
    uint64_t serial = 0;  // tells a connection from a later one on the same fd
    std::string ip;
    int port = 0;
    uint32_t events = 0;
    std::string in;
    std::string out;
    size_t outSent = 0;
    bool busy = false;       // a request is with a worker or deferred
    bool gotAnswer = false;  // (busy) its answer has come
    bool gotDone = false;    // (busy) its handler has returned
    bool closeAfter = false;
    bool closing = false;    // close once everything is sent
    bool peerClosed = false; // the client will send nothing more
    bool addressFull = false;  // not reading: its address holds its input budget
    bool answerRaw = false;
    int status = 0;
    std::string answerHead, answerBody, clientAddress, method, path;
    int64_t startUs = 0;
    int64_t lastActivityMs = 0;
    int64_t requestDeadlineMs = 0;  // 0: idle between requests
    int64_t lastWriteMs = 0;
};

struct EventLoopServer::Loop {
    int ep = -1;
    std::shared_ptr<DeferredReply::Mailbox> mailbox;
    std::unordered_map<int, std::unique_ptr<Connection>> conns;
    uint64_t serials = 0;
    bool listening = false;
    int64_t resumeAcceptAtMs = 0;
    bool draining = false;
    int64_t drainDeadlineMs = 0;
};

struct EventLoopServer::Dispatch {
    EventLoopServer* server = nullptr;
    std::shared_ptr<DeferredReply::Mailbox> mailbox;
    int fd = -1;
    uint64_t serial = 0;
    BufferStream* stream = nullptr;
    bool deferred = false;
    std::string clientAddress;  // the peer's, until the handlers name another
    int port = 0;
};

thread_local EventLoopServer::Dispatch* EventLoopServer::current_ = nullptr;

std::unique_ptr<DeferredReply> EventLoopServer::Defer() {
    Dispatch* d = current_;
    if (!d || d->deferred) return nullptr;
    d->deferred = true;
    if (d->stream) d->stream->Discard();
    return std::make_unique<DeferredReply>(d->mailbox, d->fd, d->serial, d->server->deferredHeaders_);
}

void EventLoopServer::NoteClientAddress(std::string address) {
    if (current_) current_->clientAddress = std::move(address);
}

void EventLoopServer::Route(std::string method, std::string path, httplib::Server::Handler handler) {
    directRoutes_.push_back({std::move(method), std::move(path), std::move(handler)});
}

EventLoopServer::EventLoopServer(LoopOptions options)
    : options_(options), quota_(options.maxConnectionsPerAddress), inputBudget_(options.maxInputPerAddress) {
    if (options_.threads < 1) options_.threads = 1;
    // The HTTP library's default also sets SO_REUSEPORT, with which a second
    // server on a port in use (a stale instance, say) shares its clients
    // silently instead of failing to start.
    set_socket_options([](socket_t sock) {
        int yes = 1;
        setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    });
    stopFd_ = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    spareFd_ = OpenSpare();
}

EventLoopServer::~EventLoopServer() {
    Stop();
    if (stopFd_ >= 0) ::close(stopFd_);
    if (int spare = spareFd_.exchange(-1); spare >= 0) ::close(spare);
    if (listenFd_ >= 0 && svr_sock_ == listenFd_) svr_sock_ = INVALID_SOCKET;
    if (listenFd_ >= 0) ::close(listenFd_);
}

int EventLoopServer::Bind(const std::string& host, int port) {
    int bound = port == 0 ? bind_to_any_port(host) : (bind_to_port(host, port) ? port : -1);
    if (bound < 0) return -1;
    listenFd_ = svr_sock_;
    // httplib would close it again in its destructor.
    svr_sock_ = INVALID_SOCKET;
    fcntl(listenFd_, F_SETFL, fcntl(listenFd_, F_GETFL) | O_NONBLOCK);
    // httplib listens with a backlog of 5; a burst of clients connecting at
    // once would see dropped handshakes and second-long retries.
    ::listen(listenFd_, SOMAXCONN);
    host_ = host;
    port_ = bound;
    return bound;
}

bool EventLoopServer::Serve() {
    if (listenFd_ < 0 || stopFd_ < 0) return false;
    workers_ = std::make_unique<WorkerPool>(options_.workers);
    std::vector<std::unique_ptr<Loop>> loops;
    for (int i = 0; i < options_.threads; ++i) {
        auto loop = std::make_unique<Loop>();
        loop->ep = epoll_create1(EPOLL_CLOEXEC);
        epoll_event listenEvent{};
        listenEvent.events = EPOLLIN | EPOLLEXCLUSIVE;
        listenEvent.data.u64 = 0;
        epoll_ctl(loop->ep, EPOLL_CTL_ADD, listenFd_, &listenEvent);
        loop->listening = true;
        epoll_event stopEvent{};
        stopEvent.events = EPOLLIN;
        stopEvent.data.u64 = 1;
        epoll_ctl(loop->ep, EPOLL_CTL_ADD, stopFd_, &stopEvent);
        loop->mailbox = std::make_shared<DeferredReply::Mailbox>(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK));
        epoll_event mailEvent{};
        mailEvent.events = EPOLLIN;
        mailEvent.data.u64 = 2;
        epoll_ctl(loop->ep, EPOLL_CTL_ADD, loop->mailbox->wakeFd, &mailEvent);
        loops.push_back(std::move(loop));
    }
    accepting_ = options_.threads;
    std::vector<std::thread> threads;
    running_ = true;
    for (auto& loop : loops) threads.emplace_back([this, l = loop.get()] { RunLoop(*l); });
    for (auto& t : threads) t.join();
    // Handlers still running answer into mailboxes nobody reads any more.
    workers_.reset();
    for (auto& loop : loops) ::close(loop->ep);
    running_ = false;
    return true;
}

void EventLoopServer::Stop() {
    if (stopping_.exchange(true) || stopFd_ < 0) return;
    uint64_t one = 1;
    [[maybe_unused]] ssize_t n = ::write(stopFd_, &one, sizeof one);
}

void EventLoopServer::RunLoop(Loop& L) {
    epoll_event events[128];
    int64_t lastSweep = NowMs();
    for (;;) {
        int64_t now = NowMs();
        if (L.draining && (L.conns.empty() || now >= L.drainDeadlineMs)) break;
        int timeout = 250;
        if (!L.listening && !L.draining && L.resumeAcceptAtMs > 0)
            timeout = int(std::clamp<int64_t>(L.resumeAcceptAtMs - now, 0, 250));
        int n = epoll_wait(L.ep, events, 128, timeout);
        for (int i = 0; i < n; ++i) {
            uint64_t tag = events[i].data.u64;
            if (tag == 0) {
                Accept(L);
            } else if (tag == 1) {
                StartDraining(L);
            } else if (tag == 2) {
                uint64_t count;
                [[maybe_unused]] ssize_t r = ::read(L.mailbox->wakeFd, &count, sizeof count);
                DeliverLetters(L);
            } else {
                int fd = static_cast<int>(tag & 0x7fffffff);
                auto it = L.conns.find(fd);
                if (it == L.conns.end()) continue;
                Connection& conn = *it->second;
                uint32_t ev = events[i].events;
                // Both directions are gone: no answer can reach the client.
                if (ev & (EPOLLERR | EPOLLHUP)) {
                    Close(L, fd);
                    continue;
                }
                if (ev & EPOLLOUT) {
                    if (!Flush(L, conn)) {
                        Close(L, fd);
                        continue;
                    }
                    if (!DispatchNext(L, conn)) continue;  // refused and closed
                }
                if (ev & (EPOLLIN | EPOLLRDHUP)) Readable(L, conn);
            }
        }
        now = NowMs();
        if (!L.listening && !L.draining && L.resumeAcceptAtMs > 0 && now >= L.resumeAcceptAtMs) {
            epoll_event listenEvent{};
            listenEvent.events = EPOLLIN | EPOLLEXCLUSIVE;
            listenEvent.data.u64 = 0;
            L.listening = epoll_ctl(L.ep, EPOLL_CTL_ADD, listenFd_, &listenEvent) == 0;
            L.resumeAcceptAtMs = 0;
        }
        if (now - lastSweep >= 250) {
            lastSweep = now;
            Sweep(L, now);
        }
    }
    std::vector<int> fds;
    for (auto& [fd, c] : L.conns) fds.push_back(fd);
    for (int fd : fds) Close(L, fd);
}

void EventLoopServer::Accept(Loop& L) {
    // A bounded number per wake-up keeps a flood of connections from
    // starving the loop's other work.
    for (int k = 0; k < 64; ++k) {
        sockaddr_storage addr{};
        socklen_t len = sizeof addr;
        int fd = accept4(listenFd_, reinterpret_cast<sockaddr*>(&addr), &len, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) {
            if (errno == EINTR || errno == ECONNABORTED) continue;
            if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM) PauseAccepting(L);
            return;
        }
        int port = 0;
        std::string ip = AddressText(addr, port);
        if (!quota_.Take(ip)) {
            ++refusedConnections_;
            ::close(fd);
            continue;
        }
        int yes = 1;
        setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
        auto conn = std::make_unique<Connection>();
        conn->fd = fd;
        conn->serial = ++L.serials;
        conn->ip = std::move(ip);
        conn->port = port;
        conn->lastActivityMs = NowMs();
        conn->requestDeadlineMs = conn->lastActivityMs + options_.requestTimeoutMs;
        conn->events = EPOLLIN | EPOLLRDHUP;
        epoll_event ev{};
        ev.events = conn->events;
        ev.data.u64 = static_cast<uint64_t>(fd) | kConnTag;
        epoll_ctl(L.ep, EPOLL_CTL_ADD, fd, &ev);
        L.conns.emplace(fd, std::move(conn));
        ++openConnections_;
    }
}

// Out of descriptors the listening socket stays readable: without a pause
// every loop would wake for it at once, forever. The spare descriptor lets
// one waiting client be accepted and closed, so it learns at once.
void EventLoopServer::PauseAccepting(Loop& L) {
    if (int spare = spareFd_.exchange(-1); spare >= 0) {
        ::close(spare);
        int fd = accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd >= 0) ::close(fd);
        spareFd_ = OpenSpare();
    }
    if (L.listening) epoll_ctl(L.ep, EPOLL_CTL_DEL, listenFd_, nullptr);
    L.listening = false;
    L.resumeAcceptAtMs = NowMs() + kAcceptPauseMs;
    static std::atomic<int64_t> lastWarning{0};
    int64_t now = NowMs();
    if (now - lastWarning.exchange(now) > 5000)
        ServerLog::Warning("out of file descriptors: accepting paused for a moment (" +
                           std::to_string(openConnections_.load()) + " connections open)");
}

void EventLoopServer::StartDraining(Loop& L) {
    if (L.draining) return;
    L.draining = true;
    L.drainDeadlineMs = NowMs() + options_.shutdownGraceMs;
    epoll_ctl(L.ep, EPOLL_CTL_DEL, stopFd_, nullptr);
    if (L.listening) epoll_ctl(L.ep, EPOLL_CTL_DEL, listenFd_, nullptr);
    L.listening = false;
    // The last loop to stop accepting closes the socket: new clients are
    // refused at once instead of waiting in the backlog.
    if (--accepting_ == 0) {
        ::close(listenFd_);
        listenFd_ = -1;
    }
}

// Reads only while the connection has room: a full request's worth of
// input and at most kMaxPendingOut of unsent answers (a client that
// pipelines and never reads is then held by its own socket buffers), and
// while its address is within its input budget.
void EventLoopServer::Readable(Loop& L, Connection& conn) {
    char buf[16384];
    bool eof = false;
    conn.addressFull = false;
    while (!conn.closing && !conn.peerClosed && conn.in.size() < InputLimit()) {
        size_t granted = inputBudget_.Reserve(conn.ip, std::min(sizeof buf, InputLimit() - conn.in.size()));
        if (granted == 0) {
            conn.addressFull = true;
            break;
        }
        ssize_t r = ::recv(conn.fd, buf, granted, 0);
        inputBudget_.Release(conn.ip, granted - size_t(std::max<ssize_t>(r, 0)));
        if (r > 0) {
            conn.in.append(buf, size_t(r));
            bufferedInput_ += r;
            // A short read drained the socket: asking again would only
            // answer EAGAIN. The poll is level-triggered, so whatever comes
            // next (more bytes, the peer's close) wakes the loop again.
            if (size_t(r) < granted) break;
            continue;
        }
        if (r < 0 && errno == EINTR) continue;
        if (r < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
        eof = true;  // closed by the peer, or an error
        break;
    }
    conn.lastActivityMs = NowMs();
    if (!conn.in.empty() && conn.requestDeadlineMs == 0)
        conn.requestDeadlineMs = conn.lastActivityMs + options_.requestTimeoutMs;
    // Requests already read are still answered; then the connection goes.
    if (eof) conn.peerClosed = true;
    if (!DispatchNext(L, conn)) return;  // refused and closed
    if (conn.peerClosed && !conn.busy && !HasNextRequest(conn)) conn.closing = true;
    if (conn.closing && !conn.busy && conn.out.size() == conn.outSent) return Close(L, conn.fd);
    UpdateEvents(L, conn);
}

size_t EventLoopServer::InputLimit() const { return options_.maxBody + RequestFraming::kMaxHeadBytes * 2; }

void EventLoopServer::ConsumeInput(Connection& conn, size_t bytes) {
    bytes = std::min(bytes, conn.in.size());
    conn.in.erase(0, bytes);
    bufferedInput_ -= int64_t(bytes);
    inputBudget_.Release(conn.ip, bytes);
}

bool EventLoopServer::HasNextRequest(const Connection& conn) const {
    return !conn.in.empty() && RequestFraming::Frame(conn.in, options_.maxBody).kind != RequestFraming::Kind::Incomplete;
}

bool EventLoopServer::DispatchNext(Loop& L, Connection& conn) {
    if (conn.busy || conn.in.empty() || conn.out.size() - conn.outSent > kMaxPendingOut) return true;
    auto frame = RequestFraming::Frame(conn.in, options_.maxBody);
    if (frame.kind == RequestFraming::Kind::Incomplete) return true;
    ParseRequestLine(conn.in, conn.method, conn.path);
    conn.startUs = NowUs();
    if (frame.kind != RequestFraming::Kind::Complete) {
        // The rest of the bytes cannot be trusted to start a request.
        const std::string& refusal = RequestFraming::Refusal(frame.kind);
        ConsumeInput(conn, conn.in.size());
        conn.out += refusal;
        conn.closing = true;
        Record(conn, AnswerHead::Status(refusal), conn.ip);
        if (Flush(L, conn)) return true;
        Close(L, conn.fd);
        return false;
    }
    std::string request = conn.in.substr(0, frame.length);
    ConsumeInput(conn, frame.length);
    conn.busy = true;
    conn.gotAnswer = conn.gotDone = conn.closeAfter = false;
    conn.requestDeadlineMs = 0;
    // After a half-close the last complete request's answer closes.
    bool close = L.draining || conn.closing || (conn.peerClosed && !HasNextRequest(conn));
    UpdateEvents(L, conn);  // there may be room to read again
    if (RunsInline(request)) {
        const int fd = conn.fd;
        const uint64_t serial = conn.serial;
        auto letter = RunRequest(L.mailbox, fd, serial, std::move(request), conn.ip, conn.port, close);
        Deliver(L, letter);  // may finish, and close, the connection
        auto it = L.conns.find(fd);
        return it != L.conns.end() && it->second->serial == serial;
    }
    workers_->Post([this, mailbox = L.mailbox, fd = conn.fd, serial = conn.serial, request = std::move(request),
                    ip = conn.ip, port = conn.port, close]() mutable {
        auto letter = RunRequest(mailbox, fd, serial, std::move(request), std::move(ip), port, close);
        mailbox->Post(std::move(letter));
    });
    return true;
}

bool EventLoopServer::RunsInline(const std::string& request) const {
    for (const auto& prefix : options_.inlinePrefixes)
        if (request.compare(0, prefix.size(), prefix) == 0) return true;
    return false;
}

DeferredReply::Mailbox::Letter EventLoopServer::RunRequest(std::shared_ptr<DeferredReply::Mailbox> mailbox, int fd,
                                                           uint64_t serial, std::string request, std::string ip,
                                                           int port, bool close) {
    DeferredReply::Mailbox::Letter letter;
    letter.fd = fd;
    letter.serial = serial;
    letter.dispatchDone = true;
    Dispatch dispatch{this, mailbox, fd, serial, nullptr, false, ip, port};
    current_ = &dispatch;
    if (RunDirect(request, dispatch, letter)) {
        current_ = nullptr;
        letter.closeAfter = letter.closeAfter || close;
        letter.clientAddress = std::move(dispatch.clientAddress);
        return letter;
    }
    BufferStream stream(request, ip, port, host_, port_, fd);
    dispatch.stream = &stream;
    bool closed = false;
    bool ok = false;
    try {
        ok = process_request(stream, close, closed, nullptr);
    } catch (...) {
        ok = false;
    }
    current_ = nullptr;
    letter.closeAfter = !ok || closed || close;
    letter.clientAddress = std::move(dispatch.clientAddress);
    if (!dispatch.deferred) {
        letter.hasAnswer = true;
        letter.raw = true;
        letter.head = std::move(stream.Output());
        AnswerHead::DropKeepAlive(letter.head);
        letter.status = AnswerHead::Status(letter.head);
    }
    return letter;
}

bool EventLoopServer::RunDirect(const std::string& request, Dispatch& dispatch,
                                DeferredReply::Mailbox::Letter& letter) {
    if (directRoutes_.empty()) return false;
    auto line = DirectRequest::RequestLine(request);
    if (!line) return false;
    const DirectRoute* route = nullptr;
    for (const auto& r : directRoutes_)
        if (line->method == r.method && line->target == r.path) route = &r;
    if (!route) return false;
    httplib::Request req;
    bool askedClose = false;
    if (!DirectRequest::Read(request, req, askedClose)) return false;
    req.remote_addr = dispatch.clientAddress;
    req.remote_port = dispatch.port;
    req.local_addr = host_;
    req.local_port = port_;
    httplib::Response res;
    try {
        route->handler(req, res);
    } catch (const std::exception& e) {
        ServerLog::Error("request " + req.method + " " + req.path + " failed: " + e.what());
        res.status = 500;
        res.headers.clear();
        res.set_content(R"({"error":{"code":"internal","message":"internal error"}})", "application/json");
    }
    letter.closeAfter = askedClose;
    if (dispatch.deferred) return true;
    letter.hasAnswer = true;
    letter.status = res.status;
    letter.head = DeferredReply::Head(res.status, deferredHeaders_, res.get_header_value("Content-Type"),
                                      res.body.size());
    for (const auto& [name, value] : res.headers)
        if (name != "Content-Type" && name != "Content-Length") letter.head += name + ": " + value + "\r\n";
    letter.body = std::move(res.body);
    return true;
}

void EventLoopServer::DeliverLetters(Loop& L) {
    std::vector<DeferredReply::Mailbox::Letter> letters;
    {
        std::lock_guard lock(L.mailbox->mutex);
        letters.swap(L.mailbox->letters);
    }
    for (auto& letter : letters) Deliver(L, letter);
}

void EventLoopServer::Deliver(Loop& L, DeferredReply::Mailbox::Letter& letter) {
    auto it = L.conns.find(letter.fd);
    if (it == L.conns.end() || it->second->serial != letter.serial || !it->second->busy) return;
    Connection& conn = *it->second;
    if (letter.hasAnswer) {
        conn.gotAnswer = true;
        conn.answerRaw = letter.raw;
        conn.status = letter.status;
        conn.answerHead = std::move(letter.head);
        conn.answerBody = std::move(letter.body);
    }
    if (letter.dispatchDone) {
        conn.gotDone = true;
        conn.closeAfter = letter.closeAfter;
        conn.clientAddress = std::move(letter.clientAddress);
    }
    if (conn.gotAnswer && conn.gotDone) Finish(L, conn);
}

void EventLoopServer::Finish(Loop& L, Connection& conn) {
    // After a 400 the rest of the bytes cannot be trusted to start a request
    // (a body the server did not see as one, say): the connection closes.
    bool close = conn.closeAfter || conn.closing || L.draining || conn.status == 400 ||
                 (conn.peerClosed && !HasNextRequest(conn));
    if (conn.answerRaw) {
        if (conn.answerHead.empty()) close = true;  // httplib gave up on the request
        else if (close) AnswerHead::MarkClose(conn.answerHead);
        conn.out += conn.answerHead;
    } else {
        conn.out += conn.answerHead;
        if (close) conn.out += "Connection: close\r\n";
        conn.out += "\r\n";
        conn.out += conn.answerBody;
    }
    conn.answerHead.clear();
    conn.answerBody.clear();
    conn.busy = false;
    conn.lastActivityMs = NowMs();
    if (!conn.in.empty()) conn.requestDeadlineMs = conn.lastActivityMs + options_.requestTimeoutMs;
    Record(conn, conn.status, conn.clientAddress);
    if (close) conn.closing = true;
    if (!Flush(L, conn)) return Close(L, conn.fd);
    if (!conn.closing) DispatchNext(L, conn);
}

bool EventLoopServer::Flush(Loop& L, Connection& conn) {
    while (conn.outSent < conn.out.size()) {
        ssize_t n = ::send(conn.fd, conn.out.data() + conn.outSent, conn.out.size() - conn.outSent,
                           MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n > 0) {
            conn.outSent += size_t(n);
            conn.lastWriteMs = NowMs();
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            if (conn.lastWriteMs == 0) conn.lastWriteMs = NowMs();
            UpdateEvents(L, conn);
            return true;
        }
        return false;
    }
    conn.out.clear();
    conn.outSent = 0;
    conn.lastWriteMs = 0;
    if (conn.closing) return conn.busy;  // everything sent: done unless an answer is still due
    UpdateEvents(L, conn);
    return true;
}

void EventLoopServer::UpdateEvents(Loop& L, Connection& conn) {
    size_t unsent = conn.out.size() - conn.outSent;
    uint32_t events = unsent > 0 ? uint32_t(EPOLLOUT) : 0u;
    if (!conn.closing && !conn.peerClosed && !conn.addressFull && conn.in.size() < InputLimit() &&
        unsent <= kMaxPendingOut)
        events |= EPOLLIN | EPOLLRDHUP;
    SetEvents(L, conn, events);
}

void EventLoopServer::SetEvents(Loop& L, Connection& conn, uint32_t events) {
    if (conn.events == events) return;
    conn.events = events;
    epoll_event ev{};
    ev.events = events;
    ev.data.u64 = static_cast<uint64_t>(conn.fd) | kConnTag;
    epoll_ctl(L.ep, EPOLL_CTL_MOD, conn.fd, &ev);
}

void EventLoopServer::Close(Loop& L, int fd) {
    auto it = L.conns.find(fd);
    if (it == L.conns.end()) return;
    epoll_ctl(L.ep, EPOLL_CTL_DEL, fd, nullptr);
    // Unread input would make close() reset the connection, and the peer
    // could lose the answer just sent: read it away first.
    char buf[4096];
    for (int k = 0; k < 16 && ::recv(fd, buf, sizeof buf, MSG_DONTWAIT) > 0; ++k) {
    }
    ::shutdown(fd, SHUT_WR);
    ::close(fd);
    ConsumeInput(*it->second, it->second->in.size());
    quota_.Give(it->second->ip);
    L.conns.erase(it);
    --openConnections_;
}

void EventLoopServer::Sweep(Loop& L, int64_t now) {
    std::vector<int> stale;
    for (auto& [fd, c] : L.conns) {
        // Its address may have room again.
        if (c->addressFull && c->in.size() < InputLimit()) {
            c->addressFull = false;
            UpdateEvents(L, *c);
        }
        if (c->busy) continue;
        bool unsent = c->out.size() > c->outSent;
        if (unsent) {
            if (c->lastWriteMs && now - c->lastWriteMs > options_.requestTimeoutMs) stale.push_back(fd);
        } else if (L.draining && c->in.empty()) {
            if (now - c->lastActivityMs > kDrainIdleMs) stale.push_back(fd);
        } else if (c->requestDeadlineMs) {
            // A request started (or a connection opened) must arrive complete in time.
            if (now > c->requestDeadlineMs) {
                ++timedOut_;
                stale.push_back(fd);
            }
        } else if (now - c->lastActivityMs > options_.idleTimeoutMs) {
            stale.push_back(fd);
        }
    }
    for (int fd : stale) Close(L, fd);
}

void EventLoopServer::Record(const Connection& conn, int status, const std::string& clientAddress) {
    if (!onExchange_) return;
    Exchange e{conn.method, conn.path, status, double(NowUs() - conn.startUs) / 1e6,
               clientAddress.empty() ? conn.ip : clientAddress};
    onExchange_(e);
}

}  // namespace server
