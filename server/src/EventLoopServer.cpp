#include "server/src/EventLoopServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <unordered_map>

namespace server {
namespace {
constexpr size_t kMaxHeaderBytes = 16 * 1024;
constexpr int kIoTimeoutMs = 5000;            // a started request or answer must move on within this
constexpr int64_t kIdleTimeoutMs = 60 * 1000;  // idle keep-alive connections are closed after this

int64_t NowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

bool WaitFor(int fd, short events) {
    pollfd p{fd, events, 0};
    return ::poll(&p, 1, kIoTimeoutMs) > 0 && (p.revents & (events | POLLHUP | POLLERR));
}

}  // namespace

size_t EventLoopServer::CompleteRequestLength(const std::string& data, size_t maxBody) {
    size_t end = data.find("\r\n\r\n");
    if (end == std::string::npos) return data.size() > kMaxHeaderBytes ? std::string::npos : 0;
    size_t headerEnd = end + 4;
    size_t contentLength = 0;
    size_t pos = data.find("\r\n");
    while (pos != std::string::npos && pos < end) {
        size_t next = data.find("\r\n", pos + 2);
        std::string_view line(data.data() + pos + 2, next - pos - 2);
        auto starts = [&](std::string_view name) {
            return line.size() > name.size() && strncasecmp(line.data(), name.data(), name.size()) == 0;
        };
        if (starts("transfer-encoding:")) return std::string::npos;
        if (starts("content-length:")) {
            std::string_view v = line.substr(15);
            while (!v.empty() && (v.front() == ' ' || v.front() == '\t')) v.remove_prefix(1);
            contentLength = 0;
            if (v.empty()) return std::string::npos;
            for (char c : v) {
                if (c < '0' || c > '9') return std::string::npos;
                if (contentLength > maxBody) return kTooLarge;
                contentLength = contentLength * 10 + size_t(c - '0');
            }
            if (contentLength > maxBody) return kTooLarge;
        }
        pos = next;
    }
    return data.size() >= headerEnd + contentLength ? headerEnd + contentLength : 0;
}

struct EventLoopServer::Connection {
    int fd = -1;
    uint64_t serial = 0;       // tells a connection from a later one on the same fd
    bool waiting = false;      // a deferred answer is due before the next request
    bool closeAfter = false;   // close once it is sent
    std::string in;
    std::string ip;
    int port = 0;
    int64_t lastActivityMs = 0;
};

// A Stream over the bytes buffered for one connection; reads past them wait
// (bounded) on the socket, writes go straight out.
class EventLoopServer::BufferStream final : public httplib::Stream {
public:
    BufferStream(Connection& conn, size_t limit) : conn_(conn), limit_(limit) {}
    size_t Consumed() const { return offset_; }
    // Writes are dropped from now on (the answer is deferred).
    void Discard() { discard_ = true; }

    bool is_readable() const override { return offset_ < conn_.in.size(); }
    bool is_writable() const override { return true; }
    ssize_t read(char* ptr, size_t size) override {
        if (offset_ >= conn_.in.size() && !Fill()) return -1;
        size_t n = std::min(size, conn_.in.size() - offset_);
        std::memcpy(ptr, conn_.in.data() + offset_, n);
        offset_ += n;
        return static_cast<ssize_t>(n);
    }
    ssize_t write(const char* ptr, size_t size) override {
        if (discard_) return static_cast<ssize_t>(size);
        size_t sent = 0;
        while (sent < size) {
            ssize_t n = ::send(conn_.fd, ptr + sent, size - sent, MSG_NOSIGNAL);
            if (n > 0) sent += size_t(n);
            else if (n < 0 && errno == EINTR) continue;
            else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) && WaitFor(conn_.fd, POLLOUT)) continue;
            else return -1;
        }
        return static_cast<ssize_t>(size);
    }
    void get_remote_ip_and_port(std::string& ip, int& port) const override {
        ip = conn_.ip;
        port = conn_.port;
    }
    void get_local_ip_and_port(std::string& ip, int& port) const override {
        sockaddr_storage addr{};
        socklen_t len = sizeof addr;
        ip.clear();
        port = 0;
        if (getsockname(conn_.fd, reinterpret_cast<sockaddr*>(&addr), &len) != 0) return;
        char text[INET6_ADDRSTRLEN] = {};
        if (addr.ss_family == AF_INET) {
            auto* a = reinterpret_cast<sockaddr_in*>(&addr);
            inet_ntop(AF_INET, &a->sin_addr, text, sizeof text);
            port = ntohs(a->sin_port);
        } else if (addr.ss_family == AF_INET6) {
            auto* a = reinterpret_cast<sockaddr_in6*>(&addr);
            inet_ntop(AF_INET6, &a->sin6_addr, text, sizeof text);
            port = ntohs(a->sin6_port);
        }
        ip = text;
    }
    socket_t socket() const override { return conn_.fd; }

private:
    // Only chunked or oversized requests get here: wait a bounded time.
    bool Fill() {
        if (conn_.in.size() > limit_ + kMaxHeaderBytes) return false;
        char buf[16384];
        for (;;) {
            ssize_t n = ::recv(conn_.fd, buf, sizeof buf, 0);
            if (n > 0) {
                conn_.in.append(buf, size_t(n));
                return true;
            }
            if (n < 0 && errno == EINTR) continue;
            if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) && WaitFor(conn_.fd, POLLIN)) continue;
            return false;
        }
    }

    Connection& conn_;
    size_t limit_;
    size_t offset_ = 0;
    bool discard_ = false;
};

// The request a loop thread is handing to httplib, for Defer().
struct EventLoopServer::Dispatch {
    EventLoopServer* server = nullptr;
    Connection* conn = nullptr;
    BufferStream* stream = nullptr;
    const std::shared_ptr<DeferredReply::Mailbox>* mailbox = nullptr;
    bool deferred = false;
};

thread_local EventLoopServer::Dispatch* EventLoopServer::current_ = nullptr;

std::unique_ptr<DeferredReply> EventLoopServer::Defer() {
    Dispatch* d = current_;
    if (!d || d->deferred) return nullptr;
    d->deferred = true;
    d->stream->Discard();
    return std::make_unique<DeferredReply>(*d->mailbox, d->conn->fd, d->conn->serial, d->server->deferredHeaders_);
}

EventLoopServer::EventLoopServer(int threads, size_t maxRequestBytes)
    : threads_(threads < 1 ? 1 : threads), maxRequestBytes_(maxRequestBytes) {
    stopFd_ = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
}

EventLoopServer::~EventLoopServer() {
    Stop();
    if (stopFd_ >= 0) ::close(stopFd_);
}

int EventLoopServer::Bind(const std::string& host, int port) {
    int bound = port == 0 ? bind_to_any_port(host) : (bind_to_port(host, port) ? port : -1);
    if (bound < 0) return -1;
    int fd = svr_sock_;
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
    // httplib listens with a backlog of 5; a burst of clients connecting at
    // once would see dropped handshakes and second-long retries.
    ::listen(fd, SOMAXCONN);
    return bound;
}

bool EventLoopServer::Serve() {
    int listenFd = svr_sock_;
    if (listenFd == INVALID_SOCKET || stopFd_ < 0) return false;
    std::vector<std::thread> loops;
    running_ = true;
    for (int i = 0; i < threads_; ++i) {
        int ep = epoll_create1(EPOLL_CLOEXEC);
        epoll_event listenEvent{};
        listenEvent.events = EPOLLIN | EPOLLEXCLUSIVE;
        listenEvent.data.ptr = nullptr;
        epoll_ctl(ep, EPOLL_CTL_ADD, listenFd, &listenEvent);
        epoll_event stopEvent{};
        stopEvent.events = EPOLLIN;
        stopEvent.data.ptr = this;
        epoll_ctl(ep, EPOLL_CTL_ADD, stopFd_, &stopEvent);
        auto mailbox = std::make_shared<DeferredReply::Mailbox>(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK));
        epoll_event mailEvent{};
        mailEvent.events = EPOLLIN;
        mailEvent.data.ptr = mailbox.get();
        epoll_ctl(ep, EPOLL_CTL_ADD, mailbox->wakeFd, &mailEvent);
        loops.emplace_back([this, ep, mailbox] {
            Loop(ep, mailbox);
            ::close(ep);
        });
    }
    for (auto& t : loops) t.join();
    ::close(listenFd);
    svr_sock_ = INVALID_SOCKET;
    running_ = false;
    return true;
}

void EventLoopServer::Stop() {
    if (stopping_.exchange(true) || stopFd_ < 0) return;
    uint64_t one = 1;
    [[maybe_unused]] ssize_t n = ::write(stopFd_, &one, sizeof one);
}

void EventLoopServer::Loop(int ep, std::shared_ptr<DeferredReply::Mailbox> mailbox) {
    std::unordered_map<int, std::unique_ptr<Connection>> conns;
    uint64_t serials = 0;
    std::function<void(int)> closeConn = [&](int fd) {
        epoll_ctl(ep, EPOLL_CTL_DEL, fd, nullptr);
        ::close(fd);
        conns.erase(fd);
    };
    epoll_event events[64];
    int64_t lastSweep = NowMs();
    while (!stopping_) {
        int n = epoll_wait(ep, events, 64, 1000);
        for (int i = 0; i < n && !stopping_; ++i) {
            void* tag = events[i].data.ptr;
            if (tag == this) break;  // stop signal
            if (tag == mailbox.get()) {
                uint64_t count;
                [[maybe_unused]] ssize_t r = ::read(mailbox->wakeFd, &count, sizeof count);
                DeliverLetters(mailbox, conns, closeConn);
                continue;
            }
            if (tag == nullptr) {
                for (;;) {
                    sockaddr_storage addr{};
                    socklen_t len = sizeof addr;
                    int fd = accept4(svr_sock_, reinterpret_cast<sockaddr*>(&addr), &len, SOCK_NONBLOCK | SOCK_CLOEXEC);
                    if (fd < 0) break;
                    int yes = 1;
                    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
                    auto conn = std::make_unique<Connection>();
                    conn->fd = fd;
                    conn->serial = ++serials;
                    conn->lastActivityMs = NowMs();
                    char text[INET6_ADDRSTRLEN] = {};
                    if (addr.ss_family == AF_INET) {
                        auto* a = reinterpret_cast<sockaddr_in*>(&addr);
                        inet_ntop(AF_INET, &a->sin_addr, text, sizeof text);
                        conn->port = ntohs(a->sin_port);
                    } else if (addr.ss_family == AF_INET6) {
                        auto* a = reinterpret_cast<sockaddr_in6*>(&addr);
                        inet_ntop(AF_INET6, &a->sin6_addr, text, sizeof text);
                        conn->port = ntohs(a->sin6_port);
                    }
                    conn->ip = text;
                    epoll_event ev{};
                    ev.events = EPOLLIN | EPOLLRDHUP;
                    // The high bit tells connections from the listening and stop tags.
                    ev.data.u64 = static_cast<uint64_t>(fd) | (uint64_t(1) << 63);
                    epoll_ctl(ep, EPOLL_CTL_ADD, fd, &ev);
                    conns.emplace(fd, std::move(conn));
                }
                continue;
            }
            int fd = static_cast<int>(events[i].data.u64 & 0x7fffffff);
            auto it = conns.find(fd);
            if (it == conns.end()) continue;
            Connection& conn = *it->second;
            if (events[i].events & (EPOLLERR | EPOLLHUP)) {
                closeConn(fd);
                continue;
            }
            char buf[16384];
            bool open = true;
            for (;;) {
                ssize_t r = ::recv(fd, buf, sizeof buf, 0);
                if (r > 0) {
                    conn.in.append(buf, size_t(r));
                    if (size_t(r) < sizeof buf) break;
                } else if (r == 0) {
                    open = false;
                    break;
                } else if (errno == EINTR) {
                    continue;
                } else {
                    open = errno == EAGAIN || errno == EWOULDBLOCK;
                    break;
                }
            }
            conn.lastActivityMs = NowMs();
            if (conn.waiting) {
                // Pipelined requests wait for the deferred answer; not without bound.
                if (conn.in.size() > maxRequestBytes_ + kMaxHeaderBytes) open = false;
            } else if (!conn.in.empty() && !DispatchBuffered(conn, mailbox)) {
                open = false;
            }
            if (!open) closeConn(fd);
        }
        int64_t now = NowMs();
        if (now - lastSweep >= 1000) {
            lastSweep = now;
            std::vector<int> stale;
            for (auto& [fd, c] : conns)
                if (!c->waiting && now - c->lastActivityMs > (c->in.empty() ? kIdleTimeoutMs : kIoTimeoutMs))
                    stale.push_back(fd);
            for (int fd : stale) closeConn(fd);
        }
    }
    for (auto& [fd, c] : conns) ::close(fd);
}

void EventLoopServer::DeliverLetters(const std::shared_ptr<DeferredReply::Mailbox>& mailbox,
                                     std::unordered_map<int, std::unique_ptr<Connection>>& conns,
                                     const std::function<void(int)>& closeConn) {
    std::vector<DeferredReply::Mailbox::Letter> letters;
    {
        std::lock_guard lock(mailbox->mutex);
        letters.swap(mailbox->letters);
    }
    for (auto& letter : letters) {
        auto it = conns.find(letter.fd);
        if (it == conns.end() || it->second->serial != letter.serial || !it->second->waiting) continue;
        Connection& conn = *it->second;
        std::string answer = std::move(letter.head);
        answer += "Content-Type: " + letter.contentType + "\r\nContent-Length: " + std::to_string(letter.body.size()) +
                  "\r\n";
        if (conn.closeAfter) answer += "Connection: close\r\n";
        answer += "\r\n";
        answer += letter.body;
        conn.waiting = false;
        conn.lastActivityMs = NowMs();
        bool open = BufferStream(conn, maxRequestBytes_).write(answer.data(), answer.size()) >= 0 && !conn.closeAfter;
        if (open && !conn.in.empty()) open = DispatchBuffered(conn, mailbox);
        if (!open) closeConn(letter.fd);
    }
}

bool EventLoopServer::DispatchBuffered(Connection& conn, const std::shared_ptr<DeferredReply::Mailbox>& mailbox) {
    while (!conn.in.empty() && !conn.waiting) {
        size_t length = CompleteRequestLength(conn.in, maxRequestBytes_);
        if (length == 0) return true;  // wait for the rest
        if (length == kTooLarge) {
            // Answered here: httplib would first drain the announced body.
            static const std::string body =
                R"({"error":{"code":"payload_too_large","message":"body larger than 64 KiB"}})";
            static const std::string answer = "HTTP/1.1 413 Payload Too Large\r\nContent-Type: application/json\r\n"
                                              "Content-Length: " + std::to_string(body.size()) +
                                              "\r\nConnection: close\r\n\r\n" + body;
            BufferStream(conn, maxRequestBytes_).write(answer.data(), answer.size());
            return false;
        }
        bool handOver = length == std::string::npos;
        BufferStream stream(conn, maxRequestBytes_);
        bool closed = false;
        Dispatch dispatch{this, &conn, &stream, &mailbox, false};
        current_ = &dispatch;
        bool ok = process_request(stream, false, closed, nullptr);
        current_ = nullptr;
        if (dispatch.deferred) {
            conn.waiting = true;
            conn.closeAfter = !ok || closed || handOver;
            if (conn.closeAfter) conn.in.clear();
            else conn.in.erase(0, std::max(stream.Consumed(), length));
            return true;
        }
        // A request httplib refused before reading its body leaves the body
        // behind: the connection cannot be trusted to be in step any more.
        if (!ok || closed || handOver) return false;
        conn.in.erase(0, std::max(stream.Consumed(), length));
    }
    return true;
}

}  // namespace server
