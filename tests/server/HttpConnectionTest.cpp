// How the event loops treat connections: keep-alive, pipelining, requests
// that arrive in pieces, chunked bodies, and the completeness check itself.
#include "server/src/EventLoopServer.h"
#include "tests/server/TestServer.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <thread>

namespace server::test {
namespace {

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

class HttpConnection : public ::testing::Test {
protected:
    TestServer server{Backend::Sqlite};
    int Port() { return server.Port(); }
};

TEST_F(HttpConnection, PipelinedRequestsOnOneConnectionAreAllAnsweredInOrder) {
    RawClient c(Port());
    ASSERT_TRUE(c.Connected());
    c.Send("GET /v1/health HTTP/1.1\r\nHost: x\r\n\r\nGET /nope HTTP/1.1\r\nHost: x\r\n\r\n"
           "GET /v1/health HTTP/1.1\r\nHost: x\r\n\r\n");
    auto responses = c.Responses(3);
    ASSERT_EQ(responses.size(), 3u);
    EXPECT_TRUE(responses[0].starts_with("HTTP/1.1 204"));
    EXPECT_TRUE(responses[1].starts_with("HTTP/1.1 404"));
    EXPECT_NE(responses[1].find("\"not_found\""), std::string::npos);
    EXPECT_TRUE(responses[2].starts_with("HTTP/1.1 204"));
}

// Submissions are answered after their commit, off the loop: requests queued
// behind one on its connection must still come back in order, and a
// "Connection: close" on a submission closes after its answer.
TEST_F(HttpConnection, PipelinedSubmissionsAreAnsweredInOrderAfterTheirCommits) {
    SignedIn player = server.SignIn("device-pipelined-01");
    auto submit = [&](int periodic, const std::string& extra) {
        std::string body = TestServer::Payload(10, periodic).dump();
        return "POST /v1/rpc/submit_score_rpc HTTP/1.1\r\nHost: x\r\nAuthorization: Bearer " + player.token +
               "\r\nContent-Type: application/json\r\n" + extra + "Content-Length: " + std::to_string(body.size()) +
               "\r\n\r\n" + body;
    };
    RawClient c(Port());
    c.Send(submit(1, "") + "GET /v1/health HTTP/1.1\r\nHost: x\r\n\r\n" + submit(2, "") +
           submit(2, "Connection: close\r\n"));
    auto responses = c.Responses(4);
    ASSERT_EQ(responses.size(), 4u);
    EXPECT_TRUE(responses[0].starts_with("HTTP/1.1 200")) << responses[0];
    EXPECT_NE(responses[0].find(R"("periodic":{"rank":1,"score":1})"), std::string::npos) << responses[0];
    EXPECT_NE(responses[0].find("Cache-Control: no-store"), std::string::npos);
    EXPECT_TRUE(responses[1].starts_with("HTTP/1.1 204")) << responses[1];
    EXPECT_NE(responses[2].find(R"("periodic":{"rank":1,"score":3})"), std::string::npos) << responses[2];
    EXPECT_NE(responses[3].find(R"("periodic":{"rank":1,"score":5})"), std::string::npos) << responses[3];
    EXPECT_NE(responses[3].find("Connection: close"), std::string::npos) << responses[3];
    EXPECT_TRUE(c.PeerClosed());
}

TEST_F(HttpConnection, ARequestArrivingInPiecesIsAnsweredOnceComplete) {
    RawClient c(Port());
    const std::string body = R"({"id":"device-pieces-01"})";
    std::string request = "POST /v1/auth/device HTTP/1.1\r\nHost: x\r\nAuthorization: " +
                          server.KeyHeaders().begin()->second + "\r\nContent-Type: application/json\r\nContent-Length: " +
                          std::to_string(body.size()) + "\r\n\r\n" + body;
    // Headers cut mid-line, then the body cut in two, with pauses between.
    size_t sent = 0;
    for (size_t cut : {size_t(20), request.size() - body.size() - 3, request.size() - 5}) {
        c.Send(request.substr(sent, cut - sent));
        sent = cut;
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
    }
    c.Send(request.substr(request.size() - 5));
    auto responses = c.Responses(1);
    ASSERT_EQ(responses.size(), 1u);
    EXPECT_TRUE(responses[0].starts_with("HTTP/1.1 200")) << responses[0];
    EXPECT_NE(responses[0].find("\"created\":true"), std::string::npos);
}

TEST_F(HttpConnection, ChunkedBodiesAreReadAndOversizedOnesRefusedUnread) {
    RawClient chunked(Port());
    const std::string body = R"({"install_id":"i","events":[]})";
    char size[16];
    std::snprintf(size, sizeof size, "%zx", body.size());
    chunked.Send("POST /v1/events HTTP/1.1\r\nHost: x\r\nAuthorization: " + server.KeyHeaders().begin()->second +
                 "\r\nTransfer-Encoding: chunked\r\n\r\n" + size + "\r\n" + body + "\r\n0\r\n\r\n");
    auto answer = chunked.Responses(1);
    ASSERT_EQ(answer.size(), 1u);
    EXPECT_TRUE(answer[0].starts_with("HTTP/1.1 204")) << answer[0];

    RawClient big(Port());
    big.Send("POST /v1/events HTTP/1.1\r\nHost: x\r\nContent-Length: 70000\r\n\r\n{");
    auto refused = big.Responses(1);
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_TRUE(refused[0].starts_with("HTTP/1.1 413")) << refused[0];
    EXPECT_TRUE(big.PeerClosed());  // the unread body cannot be taken for a next request
}

TEST(EventLoopServer, CompleteRequestLength) {
    const size_t max = 64 * 1024;
    const std::string get = "GET / HTTP/1.1\r\nHost: x\r\n\r\n";
    const std::string post = "POST / HTTP/1.1\r\ncontent-length: 3\r\n\r\nabc";
    const std::vector<std::pair<std::string, size_t>> cases = {
        {"", 0},
        {"GET / HTTP/1.1\r\nHost: x\r\n", 0},
        {get, get.size()},
        {get + "GET /again", get.size()},
        {post.substr(0, post.size() - 1), 0},
        {post, post.size()},
        {"POST / HTTP/1.1\r\nContent-Length: 65537\r\n\r\n", EventLoopServer::kTooLarge},
        {"POST / HTTP/1.1\r\nContent-Length: 99999999999999999999999\r\n\r\n", EventLoopServer::kTooLarge},
        {"POST / HTTP/1.1\r\nContent-Length: \r\n\r\n", std::string::npos},
        {"POST / HTTP/1.1\r\nContent-Length: 12x\r\n\r\n", std::string::npos},
        {"POST / HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n", std::string::npos},
        {"GET / HTTP/1.1\r\nX: " + std::string(20000, 'a'), std::string::npos},
    };
    for (const auto& [request, expected] : cases)
        EXPECT_EQ(EventLoopServer::CompleteRequestLength(request, max), expected) << request.substr(0, 60);
}

}  // namespace
}  // namespace server::test
