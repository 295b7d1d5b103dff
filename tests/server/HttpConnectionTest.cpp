// How the event loops treat connections: keep-alive, pipelining, requests
// that arrive in pieces, chunked bodies, and the completeness check itself.
#include "server/src/RequestFraming.h"
#include "tests/server/RawClient.h"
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

class HttpConnection : public ::testing::Test {
protected:
    // gtest builds a new fixture for each test, so each one gets its own server and no connection
    // or account carries over.
    TestServer server{Backend::Sqlite};
    int Port() { return server.Port(); }
};

TEST_F(HttpConnection, PipelinedRequestsOnOneConnectionAreAllAnsweredInOrder) {
    RawClient c(Port());
    ASSERT_TRUE(c.Connected());
    // All three requests go out in one send, so the later ones can already be waiting when the
    // first is answered. The unknown path in the middle makes its answer recognisable by position,
    // and shows that a 404 leaves the connection open for the request behind it.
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
    // The extra text goes in among the headers, so it must be empty or consist of whole lines that
    // each end in CRLF.
    auto submit = [&](int periodic, const std::string& extra) {
        std::string body = TestServer::Payload(10, periodic).dump();
        return "POST /v1/rpc/submit_score_rpc HTTP/1.1\r\nHost: x\r\nAuthorization: Bearer " + player.token +
               "\r\nContent-Type: application/json\r\n" + extra + "Content-Length: " + std::to_string(body.size()) +
               "\r\n\r\n" + body;
    };
    RawClient c(Port());
    // The health request needs no commit and could be answered at once. Placed behind a
    // submission, it would overtake that answer if the loop did not hold it back.
    c.Send(submit(1, "") + "GET /v1/health HTTP/1.1\r\nHost: x\r\n\r\n" + submit(2, "") +
           submit(2, "Connection: close\r\n"));
    auto responses = c.Responses(4);
    ASSERT_EQ(responses.size(), 4u);
    EXPECT_TRUE(responses[0].starts_with("HTTP/1.1 200")) << responses[0];
    // Periodic scores add up: 1, then 1 + 2 = 3, then 3 + 2 = 5. The sums therefore show that the
    // submissions were applied in the order sent, as well as answered in it. The rank stays 1
    // because this player is the only one.
    EXPECT_NE(responses[0].find(R"("periodic":{"rank":1,"score":1})"), std::string::npos) << responses[0];
    EXPECT_NE(responses[0].find("Cache-Control: no-store"), std::string::npos);
    EXPECT_TRUE(responses[1].starts_with("HTTP/1.1 204")) << responses[1];
    EXPECT_NE(responses[2].find(R"("periodic":{"rank":1,"score":3})"), std::string::npos) << responses[2];
    EXPECT_NE(responses[3].find(R"("periodic":{"rank":1,"score":5})"), std::string::npos) << responses[3];
    EXPECT_NE(responses[3].find("Connection: close"), std::string::npos) << responses[3];
    // Checked after all four answers have been read: the close must not cut off any answer still
    // owed.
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
    // The first cut falls after "POST /v1/auth/device", 20 bytes in. The second leaves three bytes
    // of the blank line that ends the headers, so CR LF CR LF is itself split after its first CR.
    // The third leaves 5 of the 25 body bytes for the last send.
    for (size_t cut : {size_t(20), request.size() - body.size() - 3, request.size() - 5}) {
        c.Send(request.substr(sent, cut - sent));
        sent = cut;
        // The pause lets the server read each piece by itself; sent back to back, the pieces could
        // merge and arrive as one whole request.
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
    }
    c.Send(request.substr(request.size() - 5));
    auto responses = c.Responses(1);
    ASSERT_EQ(responses.size(), 1u);
    EXPECT_TRUE(responses[0].starts_with("HTTP/1.1 200")) << responses[0];
    EXPECT_NE(responses[0].find("\"created\":true"), std::string::npos);
}

// Bodies whose end the framing cannot know for sure are refused before any
// handler sees them, and the connection is closed: its remaining bytes
// cannot be trusted to start the next request.
TEST_F(HttpConnection, ChunkedAmbiguousAndOversizedBodiesAreRefusedUnread) {
    const std::string key = "Authorization: " + server.KeyHeaders().begin()->second + "\r\n";
    const std::string body = R"({"install_id":"i","events":[]})";
    char size[16];
    // Chunk sizes are hexadecimal: the 30-byte body gives "1e". The chunked request is well
    // formed, so it is refused for its encoding and not for a mistake in it.
    std::snprintf(size, sizeof size, "%zx", body.size());
    // The first two cases carry a valid key, so a missing one cannot be what refuses them. The
    // last has no key and still gets 413, not 401, and sends one byte of its declared 70000, so
    // the answer must come from the header without waiting for the body.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"POST /v1/events HTTP/1.1\r\nHost: x\r\n" + key + "Transfer-Encoding: chunked\r\n\r\n" + size + "\r\n" +
             body + "\r\n0\r\n\r\n",
         "HTTP/1.1 411"},
        {"POST /v1/events HTTP/1.1\r\nHost: x\r\n" + key + "Content-Length: 100\r\nContent-Length: 0\r\n\r\n",
         "HTTP/1.1 400"},
        {"POST /v1/events HTTP/1.1\r\nHost: x\r\nContent-Length: 70000\r\n\r\n{", "HTTP/1.1 413"},
    };
    for (const auto& [request, status] : cases) {
        // Each case needs a connection of its own, since the server closes it after refusing.
        RawClient c(Port());
        c.Send(request);
        auto answer = c.Responses(1);
        ASSERT_EQ(answer.size(), 1u) << request;
        EXPECT_TRUE(answer[0].starts_with(status)) << answer[0];
        EXPECT_NE(answer[0].find("\"error\""), std::string::npos) << answer[0];
        EXPECT_TRUE(c.PeerClosed()) << request;
    }
}

// A second request hidden in the first one's bytes, which a parser that
// ends lines at a bare LF would read as a body: refused with the first,
// never answered.
TEST_F(HttpConnection, AHeadWithABareLineEndIsRefusedAndItsBytesAreNotServed) {
    const std::string key = "Authorization: " + server.KeyHeaders().begin()->second + "\r\n";
    const std::string hidden = "GET /v1/health HTTP/1.1\r\nHost: x\r\n\r\n";
    const std::string length = "Content-Length: " + std::to_string(hidden.size());
    const std::vector<std::string> cases = {
        "POST /v1/events HTTP/1.1\r\nHost: x\r\n" + key + "X-Pad: a\n" + length + "\r\n\r\n" + hidden,
        "POST /v1/events HTTP/1.1\r\nHost: x\r\n" + key + "X-Pad: a\nTransfer-Encoding: chunked\r\n\r\n" +
            "0\r\n\r\n" + hidden,
        "POST /v1/events HTTP/1.1\r\nHost: x\r\n" + key + "X-Pad: a\r" + length + "\r\n\r\n" + hidden,
        // Bare LFs alone: answered at once, not at the request timeout.
        "GET /v1/health HTTP/1.1\nHost: x\n\n" + hidden,
    };
    for (const auto& request : cases) {
        RawClient c(Port());
        c.Send(request);
        auto answers = c.Responses(2);
        ASSERT_EQ(answers.size(), 1u) << request;
        EXPECT_TRUE(answers[0].starts_with("HTTP/1.1 400")) << answers[0];
        EXPECT_NE(answers[0].find("Connection: close"), std::string::npos) << answers[0];
    }
}

// Whoever answers 400 (the framing, the HTTP library, a handler), the
// connection closes: what follows may be a body the server did not read.
TEST_F(HttpConnection, EveryBadRequestClosesTheConnection) {
    const std::string key = "Authorization: " + server.KeyHeaders().begin()->second + "\r\n";
    const std::string health = "GET /v1/health HTTP/1.1\r\nHost: x\r\n\r\n";
    const std::vector<std::string> cases = {
        "NOT A REQUEST LINE\r\nHost: x\r\n\r\n",
        "POST /v1/events HTTP/1.1\r\nHost: x\r\n" + key + "Content-Length: 5\r\n\r\n{oops",
    };
    for (const auto& request : cases) {
        RawClient c(Port());
        c.Send(request + health);
        auto answers = c.Responses(2);
        ASSERT_EQ(answers.size(), 1u) << request;
        EXPECT_TRUE(answers[0].starts_with("HTTP/1.1 400")) << answers[0];
        EXPECT_NE(answers[0].find("Connection: close"), std::string::npos) << answers[0];
        EXPECT_EQ(answers[0].find("Keep-Alive"), std::string::npos) << answers[0];
    }
}

// A client that sends its requests and then shuts its sending side down
// still gets every answer, then the server closes.
TEST_F(HttpConnection, RequestsPipelinedBeforeAHalfCloseAreAllAnswered) {
    SignedIn p = server.SignIn("device-half-close-1");
    const std::string health = "GET /v1/health HTTP/1.1\r\nHost: x\r\n\r\n";
    const std::string body = TestServer::Payload(3, 1).dump();
    const std::string submit = "POST /v1/rpc/submit_score_rpc HTTP/1.1\r\nHost: x\r\nAuthorization: Bearer " +
                               p.token + "\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
    RawClient c(Port());
    c.Send(health + submit + health + health + "GET /v1/hea");  // and an incomplete one
    ::shutdown(c.Fd(), SHUT_WR);
    auto answers = c.Responses(5);
    ASSERT_EQ(answers.size(), 4u);
    EXPECT_TRUE(answers[0].starts_with("HTTP/1.1 204"));
    EXPECT_TRUE(answers[1].starts_with("HTTP/1.1 200")) << answers[1];
    EXPECT_TRUE(answers[3].starts_with("HTTP/1.1 204"));
    EXPECT_NE(answers[3].find("Connection: close"), std::string::npos) << answers[3];
    EXPECT_TRUE(c.PeerClosed());
}

// The HTTP library's "Keep-Alive: timeout=5, max=5" named rules the event
// loops do not apply (they close idle connections after idle_timeout_seconds
// and count no requests).
TEST_F(HttpConnection, AnswersAdvertiseNoKeepAliveRules) {
    RawClient c(Port());
    c.Send("GET /v1/health HTTP/1.1\r\nHost: x\r\n\r\nGET /v1/config HTTP/1.1\r\nHost: x\r\n\r\n");
    auto answers = c.Responses(2);
    ASSERT_EQ(answers.size(), 2u);
    for (const auto& answer : answers) EXPECT_EQ(answer.find("Keep-Alive"), std::string::npos) << answer;
}

TEST(RequestFraming, FindsTheEndOfTheFirstRequestOrRefusesIt) {
    using Kind = RequestFraming::Kind;
    const size_t max = 64 * 1024;
    const std::string get = "GET / HTTP/1.1\r\nHost: x\r\n\r\n";
    const std::string post = "POST / HTTP/1.1\r\ncontent-length: 3\r\n\r\nabc";
    struct Case {
        std::string request;
        Kind kind;
        size_t length;
    };
    const std::vector<Case> cases = {
        {"", Kind::Incomplete, 0},
        {"GET / HTTP/1.1\r\nHost: x\r\n", Kind::Incomplete, 0},
        {get, Kind::Complete, get.size()},
        {get + "GET /again", Kind::Complete, get.size()},
        {post.substr(0, post.size() - 1), Kind::Incomplete, 0},
        {post, Kind::Complete, post.size()},
        {"POST / HTTP/1.1\r\nContent-Length:  3 \r\n\r\nabc", Kind::Complete, 43},
        {"POST / HTTP/1.1\r\nContent-Length: 65537\r\n\r\n", Kind::TooLarge, 0},
        {"POST / HTTP/1.1\r\nContent-Length: 99999999999999999999999\r\n\r\n", Kind::TooLarge, 0},
        {"POST / HTTP/1.1\r\nContent-Length: \r\n\r\n", Kind::BadLength, 0},
        {"POST / HTTP/1.1\r\nContent-Length: 12x\r\n\r\n", Kind::BadLength, 0},
        {"POST / HTTP/1.1\r\nContent-Length: 3, 3\r\n\r\nabc", Kind::BadLength, 0},
        // Two lengths: one parser could take the first and another the last.
        {"POST / HTTP/1.1\r\nContent-Length: 100\r\nContent-Length: 0\r\n\r\n", Kind::BadLength, 0},
        {"POST / HTTP/1.1\r\nContent-Length: 3\r\ncontent-length: 3\r\n\r\nabc", Kind::BadLength, 0},
        {"POST / HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n", Kind::Chunked, 0},
        {"POST / HTTP/1.1\r\nContent-Length: 3\r\nTransfer-Encoding: chunked\r\n\r\nabc", Kind::Chunked, 0},
        {"POST / HTTP/1.1\r\nContent-Length : 3\r\n\r\nabc", Kind::BadHeader, 0},
        {"GET / HTTP/1.1\r\nno colon here\r\n\r\n", Kind::BadHeader, 0},
        {"GET / HTTP/1.1\r\nX: " + std::string(20000, 'a'), Kind::HeadTooLarge, 0},
        // A CR or LF outside a CRLF, complete or not, wherever in the head.
        {"GET / HTTP/1.1\r\nX-Pad: a\nContent-Length: 3\r\n\r\nabc", Kind::BadLineEnd, 0},
        {"GET / HTTP/1.1\nHost: x\n\n", Kind::BadLineEnd, 0},
        {"GET / HTTP/1.1\nHost: x", Kind::BadLineEnd, 0},
        {"GET / HTTP/1.1\r\nX: a\rb\r\n\r\n", Kind::BadLineEnd, 0},
        {"GET / HTTP/1.1\r\nX: a\r", Kind::Incomplete, 0},
        {"POST / HTTP/1.1\r\nContent-Length: 2\r\n\r\n\n\r", Kind::Complete, 40},
    };
    for (const auto& c : cases) {
        auto result = RequestFraming::Frame(c.request, max);
        EXPECT_EQ(result.kind, c.kind) << c.request.substr(0, 80);
        EXPECT_EQ(result.length, c.length) << c.request.substr(0, 80);
    }
}

}  // namespace
}  // namespace server::test
