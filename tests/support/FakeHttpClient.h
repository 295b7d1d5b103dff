#pragma once
#include <functional>
#include <vector>

#include "platform/net/HttpClient.h"

namespace platform {

// An HttpClient that answers from a handler, without a network. Requests are
// recorded; answers are delivered on Poll(), like the real client.
class FakeHttpClient : public HttpClient {
public:
    using Handler = std::function<HttpResponse(const HttpRequest&)>;

    // No handler: every request fails as unreachable.
    void SetHandler(Handler handler) { handler_ = std::move(handler); }
    const std::vector<HttpRequest>& Requests() const { return requests_; }

    RequestId Send(const HttpRequest& request, Callback callback) override;
    bool Cancel(RequestId id) override;
    void Poll() override;
    std::size_t PendingCount() const override { return pending_.size(); }

private:
    struct Pending {
        RequestId id;
        HttpRequest request;
        Callback callback;
    };

    Handler handler_;
    std::vector<HttpRequest> requests_;
    std::vector<Pending> pending_;
    RequestId nextId_ = 1;
};

}  // namespace platform
