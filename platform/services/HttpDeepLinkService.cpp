#include "platform/services/HttpDeepLinkService.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "platform/Log.h"
#include "platform/net/HttpAuth.h"
#include "platform/services/BackendAnswers.h"
#include "platform/services/LinkInbox.h"

namespace platform {

HttpDeepLinkService::HttpDeepLinkService(HttpClient& http, BackendAddress address)
    : http_(http), address_(std::move(address)) {}

HttpDeepLinkService::~HttpDeepLinkService() {
    for (auto id : requests_) http_.Cancel(id);
}

void HttpDeepLinkService::SetLinkReceivedHandler(std::function<void(const std::string& url)> handler) {
    handler_ = std::move(handler);
}

void HttpDeepLinkService::SetLinkFailedHandler(std::function<void(const std::string&, LinkFailure)> handler) {
    failed_ = std::move(handler);
}

void HttpDeepLinkService::CreateShortLink(const ShortLinkRequest& request,
                                          std::function<void(const ShortLinkResult&)> done) {
    const std::string base = address_.BaseUrl();
    if (base.empty()) {
        deferred_.push_back([done] {
            ShortLinkResult result;
            result.error = "no server address";
            if (done) done(result);
        });
        return;
    }
    nlohmann::json body = {{"long_link", request.longLink}, {"params", request.params}};
    body["params"]["pathLength"] = request.unguessable ? "UNGUESSABLE" : "SHORT";
    HttpRequest http;
    http.method = "POST";
    http.url = base + "/v1/links";
    http.headers = {{"Content-Type", "application/json"}, {"Accept", "application/json"},
                    HttpAuth::Basic(address_.serverKey, "")};
    http.body = body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    http.connectTimeoutSeconds = 10;
    http.totalTimeoutSeconds = 20;
    auto id = std::make_shared<HttpClient::RequestId>(0);
    *id = http_.Send(http, [this, id, done](const HttpResponse& response) {
        std::erase(requests_, *id);
        ShortLinkResult result;
        if (!response.error.empty()) {
            result.error = response.error;
        } else if (response.status != 200) {
            result.error = BackendAnswers::ParseError(response.status, response.body).ToString();
        } else {
            auto answer = nlohmann::json::parse(response.body, nullptr, false);
            auto link = answer.is_object() ? answer.find("short_link") : answer.end();
            if (link != answer.end() && link->is_string() && !link->get<std::string>().empty()) {
                result.status = ShortLinkResult::Status::Success;
                result.url = link->get<std::string>();
                if (auto w = answer.find("warnings"); w != answer.end() && w->is_array())
                    for (const auto& warning : *w)
                        if (warning.is_string()) result.warnings.push_back(warning.get<std::string>());
            } else {
                result.error = "answer not understood";
            }
        }
        if (done) done(result);
    });
    requests_.push_back(*id);
}

void HttpDeepLinkService::Receive(const std::string& url) {
    // A short link of our own backend is opened first, as the link service
    // does: the game receives the long link it stands for.
    const std::string shortPrefix = address_.BaseUrl() + "/l/";
    if (address_.BaseUrl().empty() || url.rfind(shortPrefix, 0) != 0) {
        if (handler_) handler_(url);
        return;
    }
    HttpRequest http;
    http.url = url;
    http.connectTimeoutSeconds = 10;
    http.totalTimeoutSeconds = 20;
    auto id = std::make_shared<HttpClient::RequestId>(0);
    *id = http_.Send(http, [this, id, url](const HttpResponse& response) {
        std::erase(requests_, *id);
        const std::string target = response.Header("location");
        if (response.status != 302 || target.empty()) {
            Log::Warning("short link " + url + " did not lead anywhere (" +
                         (response.error.empty() ? std::to_string(response.status) : response.error) + ")");
            // Only the server's "no such link" says the link is bad; no
            // answer, a server error or a refusal to answer now leave it good.
            const int status = response.error.empty() ? response.status : 0;
            const bool unknown = status == 400 || status == 404 || status == 410;
            if (failed_) failed_(url, unknown ? LinkFailure::Unknown : LinkFailure::Unreachable);
            return;
        }
        if (handler_ && LinkInbox::Push(target)) {
            for (const auto& link : LinkInbox::Take()) handler_(link);
        }
    });
    requests_.push_back(*id);
}

void HttpDeepLinkService::Poll() {
    http_.Poll();
    auto deferred = std::move(deferred_);
    deferred_.clear();
    for (auto& step : deferred) step();
    if (!handler_) return;
    for (const auto& url : LinkInbox::Take()) Receive(url);
}

}  // namespace platform
