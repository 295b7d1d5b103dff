#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace platform {

// What the game asks of a short link: the long link it stands for and the
// parameters the link service keeps with it (app identifiers, preview).
struct ShortLinkRequest {
    std::string longLink;
    std::map<std::string, std::string> params;
    bool unguessable = true;  // a path too long to guess
};

struct ShortLinkResult {
    enum class Status { Success, Failure, Cancelled };
    Status status = Status::Failure;
    std::string url;
    std::vector<std::string> warnings;
    std::string error;
};

// The deep-link service: makes short links and delivers the links the game
// is opened with, at launch or while it runs. Everything answers on the
// main loop, from Poll().
class DeepLinkService {
public:
    virtual ~DeepLinkService() = default;

    // Links are delivered to `handler` from now on, the one that launched
    // the game first. An empty handler stops delivery.
    virtual void SetLinkReceivedHandler(std::function<void(const std::string& url)> handler) = 0;
    // A link the service could not open goes to `handler` instead: a short
    // link it does not know (or no longer knows) is `Unknown`, one it could
    // not ask about for want of a connection `Unreachable`. A service whose
    // links always open never calls it.
    enum class LinkFailure { Unknown, Unreachable };
    virtual void SetLinkFailedHandler(std::function<void(const std::string& url, LinkFailure why)> handler) {
        (void)handler;
    }
    virtual void CreateShortLink(const ShortLinkRequest& request, std::function<void(const ShortLinkResult&)> done) = 0;
    virtual void Poll() = 0;
};

}  // namespace platform
