#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/services/DeepLinkService.h"
#include "platform/services/LinkInbox.h"

namespace platform {

// A deep-link service without a network: Deliver() raises the link event
// (queued until a handler is set, as a launch link is); short links answer
// on the next Poll() with `nextResult` (its URL made from the request when
// left empty), or wait for Answer() when `answerOnPoll` is off.
class FakeDeepLinkService : public DeepLinkService {
public:
    std::vector<ShortLinkRequest> requests;
    ShortLinkResult nextResult{ShortLinkResult::Status::Success, "", {}, ""};
    bool answerOnPoll = true;

    void Deliver(const std::string& url) {
        if (handler_) handler_(url);
        else queued_.push_back(url);
    }
    bool HasHandler() const { return static_cast<bool>(handler_); }
    // A link the service could not open, as the desktop's unknown short link.
    void Fail(const std::string& url, LinkFailure why) {
        if (failed_) failed_(url, why);
    }

    void SetLinkReceivedHandler(std::function<void(const std::string&)> handler) override {
        handler_ = std::move(handler);
        auto queued = std::move(queued_);
        queued_.clear();
        for (const auto& url : queued) Deliver(url);
    }
    void SetLinkFailedHandler(std::function<void(const std::string&, LinkFailure)> handler) override {
        failed_ = std::move(handler);
    }
    void CreateShortLink(const ShortLinkRequest& request, std::function<void(const ShortLinkResult&)> done) override {
        requests.push_back(request);
        waiting_.push_back(std::move(done));
    }
    // Links handed in from outside (the driver's `link`) arrive as the
    // desktop's do.
    void Poll() override {
        if (handler_)
            for (const auto& url : LinkInbox::Take()) handler_(url);
        if (answerOnPoll) Answer();
    }
    void Answer() {
        auto waiting = std::move(waiting_);
        waiting_.clear();
        for (auto& done : waiting) {
            ShortLinkResult result = nextResult;
            if (result.status == ShortLinkResult::Status::Success && result.url.empty())
                result.url = "https://links.test/l/" + std::to_string(requests.size());
            if (done) done(result);
        }
    }

private:
    std::function<void(const std::string&)> handler_;
    std::function<void(const std::string&, LinkFailure)> failed_;
    std::vector<std::string> queued_;
    std::vector<std::function<void(const ShortLinkResult&)>> waiting_;
};

}  // namespace platform
