#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>

#include "platform/net/HttpRequest.h"
#include "platform/net/HttpResponse.h"

namespace platform {

// Asynchronous HTTP without threads of the game's own: Send() queues a
// request and returns at once; the owner calls Poll() once a frame, and
// finished requests call back from inside Poll(), on the main loop.
// A callback may send or cancel other requests.
class HttpClient {
public:
    using RequestId = uint64_t;  // never 0
    using Callback = std::function<void(const HttpResponse&)>;

    virtual ~HttpClient() = default;

    virtual RequestId Send(const HttpRequest& request, Callback callback) = 0;
    // Drops a request that has not called back yet; its callback never runs.
    // Returns false when the id is unknown or already answered.
    virtual bool Cancel(RequestId id) = 0;
    // Advances the transfers and delivers finished ones. Never waits.
    virtual void Poll() = 0;
    // Requests sent and not yet called back or cancelled.
    virtual std::size_t PendingCount() const = 0;
};

}  // namespace platform
