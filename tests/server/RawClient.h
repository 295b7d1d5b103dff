#pragma once
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace server::test {

// A raw TCP client, to send bytes exactly as a test wants them.
class RawClient {
public:
    explicit RawClient(int port) {
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_port = htons(static_cast<uint16_t>(port));
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        timeval tv{5, 0};
        setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
        connected_ = connect(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
    }
    ~RawClient() { close(fd_); }
    RawClient(const RawClient&) = delete;
    RawClient& operator=(const RawClient&) = delete;
    int Fd() const { return fd_; }
    bool Connected() const { return connected_; }
    void Send(const std::string& bytes) { ASSERT_EQ(send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL), ssize_t(bytes.size())); }
    // Reads until `count` complete responses (by Content-Length) arrived or the peer closed.
    std::vector<std::string> Responses(size_t count) {
        std::vector<std::string> out;
        while (out.size() < count) {
            size_t end = buffer_.find("\r\n\r\n");
            if (end != std::string::npos) {
                size_t length = 0;
                size_t at = buffer_.find("Content-Length: ");
                if (at != std::string::npos && at < end) length = std::stoul(buffer_.substr(at + 16));
                if (buffer_.size() >= end + 4 + length) {
                    out.push_back(buffer_.substr(0, end + 4 + length));
                    buffer_.erase(0, end + 4 + length);
                    continue;
                }
            }
            char chunk[4096];
            ssize_t n = recv(fd_, chunk, sizeof chunk, 0);
            if (n <= 0) break;
            buffer_.append(chunk, size_t(n));
        }
        return out;
    }
    bool PeerClosed() {
        char c;
        return recv(fd_, &c, 1, 0) == 0;
    }

private:
    int fd_ = -1;
    bool connected_ = false;
    std::string buffer_;
};

}  // namespace server::test
