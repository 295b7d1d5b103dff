#include "tests/support/FakeHttpClient.h"

#include <algorithm>

namespace platform {

HttpClient::RequestId FakeHttpClient::Send(const HttpRequest& request, Callback callback) {
    requests_.push_back(request);
    pending_.push_back({nextId_, request, std::move(callback)});
    return nextId_++;
}

bool FakeHttpClient::Cancel(RequestId id) {
    auto it = std::find_if(pending_.begin(), pending_.end(), [id](const Pending& p) { return p.id == id; });
    if (it == pending_.end()) return false;
    pending_.erase(it);
    return true;
}

void FakeHttpClient::Poll() {
    auto due = std::move(pending_);
    pending_.clear();
    for (auto& p : due) {
        HttpResponse response;
        if (handler_) {
            response = handler_(p.request);
        } else {
            response.error = "Couldn't connect to server";
        }
        if (p.callback) p.callback(response);
    }
}

}  // namespace platform
