#pragma once
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace server {

// An answer a request handler gives later, from any thread, without holding
// a worker meanwhile (EventLoopServer::Defer). The connection reads no
// further request until the answer is sent; an answer for a connection that
// has gone is dropped. A reply destroyed unsent answers 500.
class DeferredReply {
public:
    // What a loop thread collects: finished answers and finished handler
    // runs, by connection.
    struct Mailbox {
        explicit Mailbox(int wakeFd) : wakeFd(wakeFd) {}
        ~Mailbox();
        struct Letter {
            int fd = -1;
            uint64_t serial = 0;
            bool hasAnswer = false;     // carries the answer
            bool dispatchDone = false;  // the handler has returned
            bool closeAfter = false;    // (with dispatchDone) close once answered
            bool raw = false;           // `head` is the whole answer as written by httplib
            int status = 0;
            std::string head;  // else: status line and headers, without the end of the head
            std::string body;
            std::string clientAddress;  // (with dispatchDone) as the handlers saw it
        };
        void Post(Letter letter);
        int wakeFd;  // an eventfd the loop waits on; owned
        std::mutex mutex;
        std::vector<Letter> letters;
    };

    DeferredReply(std::shared_ptr<Mailbox> mailbox, int fd, uint64_t serial, std::string extraHeaders);
    ~DeferredReply();
    DeferredReply(const DeferredReply&) = delete;
    DeferredReply& operator=(const DeferredReply&) = delete;

    void Send(int status, const std::string& contentType, std::string body);
    // An answer's status line and headers up to its Content-Length, without
    // the Connection header and the end of the head.
    static std::string Head(int status, const std::string& extraHeaders, const std::string& contentType,
                            size_t contentLength);

private:
    std::shared_ptr<Mailbox> mailbox_;
    int fd_;
    uint64_t serial_;
    std::string extraHeaders_;
    bool sent_ = false;
};

}  // namespace server
