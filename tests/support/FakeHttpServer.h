#pragma once
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace platform {

// A real HTTP server on a free loopback port, for tests of the HTTP layers.
// It runs on its own thread (tests only; the game never starts one).
// Routes are set up by the function given to the constructor, through
// Get/Post/Put/Delete, which record every request they serve.
class FakeHttpServer {
public:
    struct Received {
        std::string method;
        std::string path;
        std::multimap<std::string, std::string> params;  // decoded query
        std::multimap<std::string, std::string> headers;
        std::string body;

        std::string Header(const std::string& name) const;
        std::vector<std::string> Params(const std::string& name) const;
    };

    using Handler = std::function<void(const httplib::Request&, httplib::Response&)>;

    explicit FakeHttpServer(const std::function<void(FakeHttpServer&)>& routes);
    ~FakeHttpServer();
    FakeHttpServer(const FakeHttpServer&) = delete;
    FakeHttpServer& operator=(const FakeHttpServer&) = delete;

    // Routes; patterns are regular expressions over the decoded path.
    void Get(const std::string& pattern, Handler handler);
    void Post(const std::string& pattern, Handler handler);
    void Put(const std::string& pattern, Handler handler);
    void Delete(const std::string& pattern, Handler handler);

    int Port() const { return port_; }
    std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }
    std::vector<Received> Requests() const;
    std::size_t RequestCount() const;

    // For handlers that stall: sleeps up to `duration`, less once the server stops.
    void Stall(std::chrono::milliseconds duration) const;

    // Calls poll() every millisecond until done() or the time is up; true when done.
    static bool PollUntil(const std::function<void()>& poll, const std::function<bool()>& done,
                          std::chrono::milliseconds limit = std::chrono::seconds(5));

private:
    Handler Recorded(Handler handler);

    httplib::Server server_;
    std::thread thread_;
    int port_ = -1;
    std::atomic<bool> stopping_{false};
    mutable std::mutex mutex_;
    std::vector<Received> requests_;
};

}  // namespace platform
