#pragma once
#include <cstddef>
#include <deque>
#include <memory>
#include <unordered_map>

#include "platform/net/HttpClient.h"

namespace platform {

// HttpClient over libcurl's multi interface. Poll() runs curl_multi_perform
// (non-blocking) and hands out the transfers that finished; it never waits on
// a socket. Name resolution runs in libcurl's own resolver threads.
// Only http and https are allowed; redirects are not followed.
class CurlHttpClient : public HttpClient {
public:
    struct Options {
        // Larger answers end the transfer with an error instead of filling memory.
        std::size_t maxResponseBytes = 8u << 20;
        // Verify TLS peers (always on outside tests of plain http).
        bool verifyPeer = true;
    };

    CurlHttpClient();
    explicit CurlHttpClient(Options options);
    ~CurlHttpClient() override;
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    RequestId Send(const HttpRequest& request, Callback callback) override;
    bool Cancel(RequestId id) override;
    void Poll() override;
    std::size_t PendingCount() const override;

private:
    struct Transfer;
    struct Finished {
        RequestId id;
        Callback callback;
        HttpResponse response;
    };

    static std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* transfer);
    static std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* transfer);
    bool Configure(Transfer& transfer, const HttpRequest& request);
    void Complete(void* easy, int result);

    Options options_;
    void* multi_ = nullptr;  // CURLM*
    RequestId nextId_ = 1;
    std::unordered_map<RequestId, std::unique_ptr<Transfer>> active_;
    std::deque<Finished> finished_;  // answered, waiting to call back in Poll()
};

}  // namespace platform
