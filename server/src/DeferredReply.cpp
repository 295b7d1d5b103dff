#include "server/src/DeferredReply.h"

#include <unistd.h>

namespace server {
namespace {
const char* Reason(int status) {
    switch (status) {
        case 200: return "OK";
        case 400: return "Bad Request";
        case 401: return "Unauthorized";
        case 404: return "Not Found";
        case 409: return "Conflict";
        case 429: return "Too Many Requests";
        case 500: return "Internal Server Error";
        case 503: return "Service Unavailable";
        default: return status < 400 ? "OK" : "Error";
    }
}
}  // namespace

DeferredReply::Mailbox::~Mailbox() {
    if (wakeFd >= 0) ::close(wakeFd);
}

void DeferredReply::Mailbox::Post(Letter letter) {
    bool wake;
    {
        std::lock_guard lock(mutex);
        // Letters already waiting have woken the loop, which takes them all
        // under this lock: one wake-up a batch, not one a letter.
        wake = letters.empty();
        letters.push_back(std::move(letter));
    }
    if (!wake) return;
    uint64_t one = 1;
    [[maybe_unused]] ssize_t n = ::write(wakeFd, &one, sizeof one);
}

DeferredReply::DeferredReply(std::shared_ptr<Mailbox> mailbox, int fd, uint64_t serial, std::string extraHeaders)
    : mailbox_(std::move(mailbox)), fd_(fd), serial_(serial), extraHeaders_(std::move(extraHeaders)) {}

DeferredReply::~DeferredReply() {
    if (!sent_)
        Send(500, "application/json", R"({"error":{"code":"internal","message":"internal error"}})");
}

std::string DeferredReply::Head(int status, const std::string& extraHeaders, const std::string& contentType,
                                size_t contentLength) {
    std::string head;
    head.reserve(64 + extraHeaders.size() + contentType.size());
    head += "HTTP/1.1 ";
    head += std::to_string(status);
    head += ' ';
    head += Reason(status);
    head += "\r\n";
    head += extraHeaders;
    if (!contentType.empty()) {
        head += "Content-Type: ";
        head += contentType;
        head += "\r\n";
    }
    head += "Content-Length: ";
    head += std::to_string(contentLength);
    head += "\r\n";
    return head;
}

void DeferredReply::Send(int status, const std::string& contentType, std::string body) {
    if (sent_) return;
    sent_ = true;
    Mailbox::Letter letter;
    letter.fd = fd_;
    letter.serial = serial_;
    letter.hasAnswer = true;
    letter.status = status;
    letter.head = Head(status, extraHeaders_, contentType, body.size());
    letter.body = std::move(body);
    mailbox_->Post(std::move(letter));
}

}  // namespace server
