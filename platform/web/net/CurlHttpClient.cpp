// The browser's HttpClient: the class the game names, over emscripten's
// fetch (XMLHttpRequest). Answers arrive between frames and are handed out
// in Poll(), on the main loop, as on the desktop.
#include "platform/net/CurlHttpClient.h"

#include <emscripten/fetch.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "platform/Log.h"

namespace platform {

struct CurlHttpClient::Transfer {
    Callback callback;
};

namespace {

// Every request in flight by its id, so an answer that arrives after a
// Cancel (or after its client is gone) is dropped.
std::unordered_map<HttpClient::RequestId, CurlHttpClient*>& Owners() {
    static std::unordered_map<HttpClient::RequestId, CurlHttpClient*> owners;
    return owners;
}
HttpClient::RequestId gNextId = 1;

bool AllowedUrl(const std::string& url) { return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0; }

HttpResponse ReadResponse(emscripten_fetch_t* fetch, std::size_t maxBytes) {
    HttpResponse response;
    // A refused or unreachable server answers status 0 ("Not Found" as text): a network error.
    response.status = fetch->status;
    if (fetch->status == 0) {
        response.error = "network error (no answer from the server)";
        return response;
    }
    if (fetch->numBytes > maxBytes) {
        response.status = 0;
        response.error = "answer larger than " + std::to_string(maxBytes) + " bytes";
        return response;
    }
    response.body.assign(fetch->data, static_cast<std::size_t>(fetch->numBytes));
    const std::size_t size = emscripten_fetch_get_response_headers_length(fetch);
    std::string raw(size + 1, '\0');
    emscripten_fetch_get_response_headers(fetch, raw.data(), raw.size());
    char** pairs = emscripten_fetch_unpack_response_headers(raw.c_str());
    for (char** p = pairs; p && p[0] && p[1]; p += 2) {
        std::string name(p[0]);
        std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
        std::string value(p[1]);
        while (!value.empty() && std::isspace(static_cast<unsigned char>(value.back()))) value.pop_back();
        auto [it, fresh] = response.headers.emplace(name, value);
        if (!fresh) it->second += ", " + value;
    }
    emscripten_fetch_free_unpacked_response_headers(pairs);
    return response;
}

}  // namespace

CurlHttpClient::CurlHttpClient() : CurlHttpClient(Options{}) {}
CurlHttpClient::CurlHttpClient(Options options) : options_(options) {}

CurlHttpClient::~CurlHttpClient() {
    for (auto& [id, transfer] : active_) Owners().erase(id);
}

HttpClient::RequestId CurlHttpClient::Send(const HttpRequest& request, Callback callback) {
    const RequestId id = gNextId++;
    if (!AllowedUrl(request.url)) {
        HttpResponse refused;
        refused.error = "only http and https addresses are allowed";
        finished_.push_back({id, std::move(callback), std::move(refused)});
        return id;
    }
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strncpy(attr.requestMethod, request.method.c_str(), sizeof(attr.requestMethod) - 1);
    // REPLACE: straight to the network. Without it fetch first looks in its
    // IndexedDB cache and sends the request later, when `request`'s body and
    // headers are long gone (the body then went out as whatever lay there).
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY | EMSCRIPTEN_FETCH_REPLACE;
    attr.timeoutMSecs = request.totalTimeoutSeconds > 0 ? static_cast<unsigned long>(request.totalTimeoutSeconds * 1000) : 0;
    // fetch copies the headers and body before emscripten_fetch returns.
    std::vector<const char*> headers;
    for (const auto& [name, value] : request.headers) {
        headers.push_back(name.c_str());
        headers.push_back(value.c_str());
    }
    headers.push_back(nullptr);
    attr.requestHeaders = headers.data();
    if (!request.body.empty()) {
        attr.requestData = request.body.data();
        attr.requestDataSize = request.body.size();
    }
    attr.userData = reinterpret_cast<void*>(static_cast<uintptr_t>(id));
    attr.onsuccess = attr.onerror = [](emscripten_fetch_t* fetch) {
        const auto answered = static_cast<RequestId>(reinterpret_cast<uintptr_t>(fetch->userData));
        auto owner = Owners().find(answered);
        if (owner != Owners().end()) {
            CurlHttpClient& client = *owner->second;
            Owners().erase(owner);
            auto it = client.active_.find(answered);
            if (it != client.active_.end()) {
                client.finished_.push_back(
                    {answered, std::move(it->second->callback), ReadResponse(fetch, client.options_.maxResponseBytes)});
                client.active_.erase(it);
            }
        }
        emscripten_fetch_close(fetch);
    };
    auto transfer = std::make_unique<Transfer>();
    transfer->callback = std::move(callback);
    active_.emplace(id, std::move(transfer));
    Owners()[id] = this;
    emscripten_fetch(&attr, request.url.c_str());
    return id;
}

bool CurlHttpClient::Cancel(RequestId id) {
    Owners().erase(id);
    if (active_.erase(id) > 0) return true;
    auto it = std::find_if(finished_.begin(), finished_.end(), [id](const Finished& f) { return f.id == id; });
    if (it == finished_.end()) return false;
    finished_.erase(it);
    return true;
}

void CurlHttpClient::Poll() {
    // One at a time: a callback may send, or cancel an answer still waiting.
    while (!finished_.empty()) {
        Finished done = std::move(finished_.front());
        finished_.pop_front();
        if (done.callback) done.callback(done.response);
    }
}

std::size_t CurlHttpClient::PendingCount() const { return active_.size() + finished_.size(); }

}  // namespace platform
