#include "platform/net/CurlHttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <mutex>
#include <string>

#include "platform/Log.h"

namespace platform {

struct CurlHttpClient::Transfer {
    RequestId id = 0;
    CURL* easy = nullptr;
    curl_slist* headerList = nullptr;
    Callback callback;
    HttpResponse response;
    std::size_t maxBytes = 0;
    bool tooLarge = false;
    char errorBuffer[CURL_ERROR_SIZE] = {};

    ~Transfer() {
        if (easy) curl_easy_cleanup(easy);
        if (headerList) curl_slist_free_all(headerList);
    }
};

namespace {

void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

long Milliseconds(double seconds) {
    if (!(seconds > 0)) return 0;  // 0 leaves libcurl's default
    return std::max(1L, static_cast<long>(seconds * 1000.0));
}

std::string Trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return std::string(text.substr(first, last - first + 1));
}

bool HasLineBreak(std::string_view text) {
    return text.find_first_of("\r\n") != std::string_view::npos;
}

}  // namespace

CurlHttpClient::CurlHttpClient() : CurlHttpClient(Options{}) {}

CurlHttpClient::CurlHttpClient(Options options) : options_(options) {
    GlobalInit();
    multi_ = curl_multi_init();
    if (!multi_) Log::Error("HTTP: could not start the transfer engine");
}

CurlHttpClient::~CurlHttpClient() {
    auto* multi = static_cast<CURLM*>(multi_);
    for (auto& [id, transfer] : active_) {
        if (multi) curl_multi_remove_handle(multi, transfer->easy);
    }
    active_.clear();
    if (multi) curl_multi_cleanup(multi);
}

std::size_t CurlHttpClient::OnBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto& transfer = *static_cast<Transfer*>(user);
    const std::size_t bytes = size * count;
    if (transfer.response.body.size() + bytes > transfer.maxBytes) {
        transfer.tooLarge = true;
        return 0;  // ends the transfer with CURLE_WRITE_ERROR
    }
    transfer.response.body.append(data, bytes);
    return bytes;
}

std::size_t CurlHttpClient::OnHeader(char* data, std::size_t size, std::size_t count, void* user) {
    auto& transfer = *static_cast<Transfer*>(user);
    const std::size_t bytes = size * count;
    std::string_view line(data, bytes);
    if (line.rfind("HTTP/", 0) == 0) {
        // A new status line (after a 100 Continue, say): start the headers over.
        transfer.response.headers.clear();
        return bytes;
    }
    const auto colon = line.find(':');
    if (colon == std::string_view::npos) return bytes;
    std::string name = Trim(line.substr(0, colon));
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    std::string value = Trim(line.substr(colon + 1));
    auto [it, inserted] = transfer.response.headers.emplace(name, value);
    if (!inserted) it->second += ", " + value;
    return bytes;
}

bool CurlHttpClient::Configure(Transfer& t, const HttpRequest& request) {
    CURL* easy = t.easy;
    curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, t.errorBuffer);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, Milliseconds(request.connectTimeoutSeconds));
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, Milliseconds(request.totalTimeoutSeconds));
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &CurlHttpClient::OnBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &CurlHttpClient::OnHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, &t);
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");  // whatever libcurl can decode
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, options_.verifyPeer ? 1L : 0L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, options_.verifyPeer ? 2L : 0L);

    std::string method = request.method;
    std::transform(method.begin(), method.end(), method.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    if (method.empty() || method.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ") != std::string::npos)
        return false;
    if (method == "GET") {
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    } else if (method == "HEAD") {
        curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
    } else {
        // A body (possibly empty) goes with every other method.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
        curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, request.body.c_str());
        if (method != "POST") curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, method.c_str());
    }

    // No "Expect: 100-continue" round trip: it stalls small bodies for a second.
    t.headerList = curl_slist_append(t.headerList, "Expect:");
    for (const auto& [name, value] : request.headers) {
        if (name.empty() || HasLineBreak(name) || HasLineBreak(value) || name.find(':') != std::string::npos)
            return false;
        t.headerList = curl_slist_append(t.headerList, (name + ": " + value).c_str());
    }
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, t.headerList);
    return true;
}

HttpClient::RequestId CurlHttpClient::Send(const HttpRequest& request, Callback callback) {
    const RequestId id = nextId_++;
    auto transfer = std::make_unique<Transfer>();
    transfer->id = id;
    transfer->callback = std::move(callback);
    transfer->maxBytes = options_.maxResponseBytes;
    transfer->easy = curl_easy_init();

    std::string problem;
    if (!multi_ || !transfer->easy) {
        problem = "HTTP transfer could not be created";
    } else if (!Configure(*transfer, request)) {
        problem = "invalid request (method or header)";
    } else if (curl_multi_add_handle(static_cast<CURLM*>(multi_), transfer->easy) != CURLM_OK) {
        problem = "HTTP transfer could not be started";
    }
    if (!problem.empty()) {
        // Reported like any other failure: from the next Poll().
        Finished done{id, std::move(transfer->callback), {}};
        done.response.error = problem;
        finished_.push_back(std::move(done));
        return id;
    }
    curl_easy_setopt(transfer->easy, CURLOPT_PRIVATE, transfer.get());
    active_.emplace(id, std::move(transfer));
    return id;
}

bool CurlHttpClient::Cancel(RequestId id) {
    if (auto it = active_.find(id); it != active_.end()) {
        curl_multi_remove_handle(static_cast<CURLM*>(multi_), it->second->easy);
        active_.erase(it);
        return true;
    }
    auto it = std::find_if(finished_.begin(), finished_.end(), [id](const Finished& f) { return f.id == id; });
    if (it == finished_.end()) return false;
    finished_.erase(it);
    return true;
}

void CurlHttpClient::Complete(void* easyHandle, int resultCode) {
    CURL* easy = static_cast<CURL*>(easyHandle);
    Transfer* raw = nullptr;
    curl_easy_getinfo(easy, CURLINFO_PRIVATE, &raw);
    curl_multi_remove_handle(static_cast<CURLM*>(multi_), easy);
    auto it = raw ? active_.find(raw->id) : active_.end();
    if (it == active_.end()) return;
    std::unique_ptr<Transfer> transfer = std::move(it->second);
    active_.erase(it);

    const auto result = static_cast<CURLcode>(resultCode);
    HttpResponse& response = transfer->response;
    if (result == CURLE_OK) {
        long status = 0;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        response.status = static_cast<int32_t>(status);
    } else {
        response.status = 0;
        response.body.clear();
        response.headers.clear();
        response.timedOut = result == CURLE_OPERATION_TIMEDOUT;
        if (transfer->tooLarge) {
            response.error = "answer larger than " + std::to_string(transfer->maxBytes) + " bytes";
        } else {
            response.error = curl_easy_strerror(result);
            if (transfer->errorBuffer[0] != '\0') response.error += std::string(": ") + transfer->errorBuffer;
        }
    }
    finished_.push_back({transfer->id, std::move(transfer->callback), std::move(response)});
}

void CurlHttpClient::Poll() {
    auto* multi = static_cast<CURLM*>(multi_);
    if (multi && !active_.empty()) {
        int running = 0;
        curl_multi_perform(multi, &running);
        int queued = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
            if (message->msg == CURLMSG_DONE) Complete(message->easy_handle, message->data.result);
        }
    }
    // Call back only what finished before this point; a callback's own
    // requests wait for the next Poll(), so one Poll() stays short.
    const RequestId firstLater = nextId_;
    while (!finished_.empty() && finished_.front().id < firstLater) {
        Finished done = std::move(finished_.front());
        finished_.pop_front();
        if (done.callback) done.callback(done.response);
    }
}

std::size_t CurlHttpClient::PendingCount() const { return active_.size() + finished_.size(); }

}  // namespace platform
