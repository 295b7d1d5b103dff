#include "tests/support/FakeHttpServer.h"

#include <stdexcept>

namespace platform {

std::string FakeHttpServer::Received::Header(const std::string& name) const {
    auto it = headers.find(name);
    return it == headers.end() ? std::string() : it->second;
}

std::vector<std::string> FakeHttpServer::Received::Params(const std::string& name) const {
    std::vector<std::string> values;
    auto [first, last] = params.equal_range(name);
    for (auto it = first; it != last; ++it) values.push_back(it->second);
    return values;
}

FakeHttpServer::FakeHttpServer(const std::function<void(FakeHttpServer&)>& routes) {
    server_.set_keep_alive_max_count(100);
    server_.set_tcp_nodelay(true);
    if (routes) routes(*this);
    port_ = server_.bind_to_any_port("127.0.0.1");
    if (port_ <= 0) throw std::runtime_error("FakeHttpServer: no loopback port");
    // The socket already listens; connections wait in its backlog until the
    // thread starts accepting.
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    // stop() only works on a running server, so wait for the loop to start.
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!server_.is_running()) {
        if (std::chrono::steady_clock::now() > limit) {
            server_.stop();
            thread_.join();
            throw std::runtime_error("FakeHttpServer: server loop did not start");
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

FakeHttpServer::Handler FakeHttpServer::Recorded(Handler handler) {
    return [this, handler = std::move(handler)](const httplib::Request& request, httplib::Response& response) {
        Received received{request.method, request.path, {}, {}, request.body};
        for (const auto& [key, value] : request.params) received.params.emplace(key, value);
        for (const auto& [key, value] : request.headers) received.headers.emplace(key, value);
        {
            std::lock_guard lock(mutex_);
            requests_.push_back(std::move(received));
        }
        handler(request, response);
    };
}

void FakeHttpServer::Get(const std::string& pattern, Handler handler) { server_.Get(pattern, Recorded(std::move(handler))); }
void FakeHttpServer::Post(const std::string& pattern, Handler handler) { server_.Post(pattern, Recorded(std::move(handler))); }
void FakeHttpServer::Put(const std::string& pattern, Handler handler) { server_.Put(pattern, Recorded(std::move(handler))); }
void FakeHttpServer::Delete(const std::string& pattern, Handler handler) {
    server_.Delete(pattern, Recorded(std::move(handler)));
}

FakeHttpServer::~FakeHttpServer() {
    stopping_ = true;
    server_.stop();
    if (thread_.joinable()) thread_.join();
}

std::vector<FakeHttpServer::Received> FakeHttpServer::Requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

std::size_t FakeHttpServer::RequestCount() const {
    std::lock_guard lock(mutex_);
    return requests_.size();
}

void FakeHttpServer::Stall(std::chrono::milliseconds duration) const {
    const auto end = std::chrono::steady_clock::now() + duration;
    while (!stopping_ && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

bool FakeHttpServer::PollUntil(const std::function<void()>& poll, const std::function<bool()>& done,
                               std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

}  // namespace platform
