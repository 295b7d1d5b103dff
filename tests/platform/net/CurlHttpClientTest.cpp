/*
 * Runs CurlHttpClient against a local server and checks what its callbacks receive. Send only
 * starts a request and returns an id for Cancel; the answer is delivered from Poll, so each test
 * has to keep polling until its condition holds. A transport failure shows as status 0 with an
 * error text, while an HTTP error keeps its status and leaves the error empty. Two small helpers
 * supply peers that accept without answering or refuse the connection. The last tests check URL
 * encoding and authorization headers without any network.
 */
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <optional>

#include "platform/net/CurlHttpClient.h"
#include "platform/net/HttpAuth.h"
#include "platform/net/UrlQuery.h"
#include "tests/support/FakeHttpServer.h"

namespace platform {
namespace {

using namespace std::chrono_literals;

// A loopback TCP socket that listens but never accepts: the kernel completes
// the connection, the request is sent, and no answer ever comes.
class SilentListener {
public:
    // The zeroed address leaves the port at 0, which makes the system choose a free one. It is
    // known only after bind, so getsockname reads it back. The port is stored in network byte
    // order, hence ntohs.
    SilentListener() {
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        listen(fd_, 4);
        socklen_t length = sizeof address;
        getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
    }
    ~SilentListener() { close(fd_); }
    int Port() const { return port_; }

private:
    int fd_ = -1;
    int port_ = 0;
};

// A loopback port with nothing listening on it.
int ClosedPort() {
    // The port number is copied out before the destructor closes the socket, so a connection to it
    // is refused.
    SilentListener listener;
    return listener.Port();  // closed when the listener goes
}

// gtest builds a new fixture for each test, so the server's request count starts at zero and the
// exact counts below hold.
class CurlHttpClientTest : public ::testing::Test {
protected:
    static void Routes(FakeHttpServer& server) {
        server.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
            res.set_header("X-Reply", "yes");
            res.set_content("hi there", "text/plain");
        });
        server.Get("/echo-query", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.get_param_value("q"), "text/plain");
        });
        server.Get("/fail", [](const httplib::Request&, httplib::Response& res) {
            res.status = 500;
            res.set_content(R"({"error":{"code":"internal","message":"boom"}})", "application/json");
        });
        // The stall of three seconds is far longer than the 0.3 second limit of the time-out test,
        // and it keeps the request open long enough for the cancel test. The server is captured by
        // reference because the route lives inside it.
        server.Get("/slow", [&server](const httplib::Request&, httplib::Response& res) {
            server.Stall(3s);
            res.set_content("late", "text/plain");
        });
        server.Get("/big", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(4096, 'x'), "text/plain");
        });
        server.Get("/moved", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("/hello");
        });
        // Puts the method in front of the body, so one comparison shows that both arrived
        // unchanged.
        auto echo = [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.method + ":" + req.body, "text/plain");
        };
        server.Post("/echo", echo);
        server.Put("/echo", echo);
        server.Delete("/echo", echo);
    }

    // Makes the asynchronous client look synchronous: it sends, then polls until the callback has
    // stored an answer. The result stays empty if polling ends without one, so tests assert it
    // before reading.
    std::optional<HttpResponse> Run(HttpRequest request) {
        std::optional<HttpResponse> answer;
        client.Send(request, [&](const HttpResponse& response) { answer = response; });
        FakeHttpServer::PollUntil([&] { client.Poll(); }, [&] { return answer.has_value(); });
        return answer;
    }

    // Declared before client, so that client is destroyed first, while the server still exists.
    FakeHttpServer server{Routes};
    CurlHttpClient client;
};

TEST_F(CurlHttpClientTest, GetDeliversStatusBodyAndHeadersAndSendsRequestHeaders) {
    HttpRequest request;
    request.url = server.BaseUrl() + "/hello";
    request.headers = {{"X-Custom", "abc"}, HttpAuth::Bearer("tok.en")};
    auto answer = Run(request);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 200);
    EXPECT_EQ(answer->body, "hi there");
    EXPECT_TRUE(answer->error.empty());
    EXPECT_TRUE(answer->Succeeded());
    // The server sent "X-Reply", but the map holds names in lower case. Direct lookups must use
    // that form, while Header() below is given mixed case.
    EXPECT_EQ(answer->headers.at("x-reply"), "yes");
    EXPECT_EQ(answer->Header("Content-Type"), "text/plain");

    auto received = server.Requests().at(0);
    EXPECT_EQ(received.Header("X-Custom"), "abc");
    EXPECT_EQ(received.Header("Authorization"), "Bearer tok.en");
    // A request no longer counts as pending once its answer has been delivered.
    EXPECT_EQ(client.PendingCount(), 0u);
}

TEST_F(CurlHttpClientTest, BodyMethodsSendTheirBody) {
    for (const std::string method : {"POST", "PUT", "DELETE"}) {
        HttpRequest request;
        request.method = method;
        request.url = server.BaseUrl() + "/echo";
        // The two-byte character at the end makes 3002 bytes from 3001 characters, so a length
        // counted in characters would cut the body.
        request.body = std::string(3000, 'b') + "\xC3\xA4";  // above curl's Expect threshold, UTF-8
        auto answer = Run(request);
        ASSERT_TRUE(answer) << method;
        EXPECT_EQ(answer->status, 200) << method;
        EXPECT_EQ(answer->body, method + ":" + request.body) << method;
    }
}

TEST_F(CurlHttpClientTest, QueryTextRoundTripsThroughEncoding) {
    // Each character here can go wrong in its own way: & and # would end the value, + could turn
    // into a space, and the literal %20 must not be decoded to a space.
    const std::string text = "a b&c=d?e/f#g+h%20\xC3\xBC";
    HttpRequest request;
    request.url = UrlQuery::Append(server.BaseUrl() + "/echo-query", {{"q", text}});
    auto answer = Run(request);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->body, text);
}

TEST_F(CurlHttpClientTest, ServerErrorIsAnAnswerNotATransportError) {
    HttpRequest request;
    request.url = server.BaseUrl() + "/fail";
    auto answer = Run(request);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 500);
    // The error text is kept for transport failures. Succeeded() is still false, because it takes
    // the status into account.
    EXPECT_TRUE(answer->error.empty());
    EXPECT_FALSE(answer->Succeeded());
    EXPECT_NE(answer->body.find("boom"), std::string::npos);
}

TEST_F(CurlHttpClientTest, RedirectIsReportedNotFollowed) {
    HttpRequest request;
    request.url = server.BaseUrl() + "/moved";
    auto answer = Run(request);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 302);
    // A followed redirect would have fetched /hello as a second request and reported 200.
    EXPECT_EQ(server.RequestCount(), 1u);
}

TEST_F(CurlHttpClientTest, TotalTimeOutEndsAStalledAnswer) {
    HttpRequest request;
    request.url = server.BaseUrl() + "/slow";
    request.totalTimeoutSeconds = 0.3;
    const auto start = std::chrono::steady_clock::now();
    auto answer = Run(request);
    ASSERT_TRUE(answer);
    // Two seconds lie between the limit of 0.3 and the stall of 3, so passing shows that the
    // time-out ended the request and not the late answer.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 2s);
    EXPECT_EQ(answer->status, 0);
    EXPECT_TRUE(answer->timedOut);
    EXPECT_FALSE(answer->error.empty());
    EXPECT_TRUE(answer->body.empty());
}

TEST_F(CurlHttpClientTest, RefusedConnectionIsAnErrorWithoutStatus) {
    HttpRequest request;
    request.url = "http://127.0.0.1:" + std::to_string(ClosedPort()) + "/";
    auto answer = Run(request);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 0);
    // Distinguishes a refused connection from a time-out, as both have status 0 and an error text.
    EXPECT_FALSE(answer->timedOut);
    EXPECT_FALSE(answer->error.empty());
}

TEST_F(CurlHttpClientTest, RejectedRequestsFailThroughPollWithoutReachingTheNetwork) {
    struct Case {
        const char* what;
        HttpRequest request;
    };
    const std::string url = server.BaseUrl() + "/hello";
    // In the first case the CR LF would end the header line and begin a second header. The colon
    // and the space would likewise shift where a name or the request line is split, and the last
    // URL is not HTTP at all.
    const Case cases[] = {
        {"header injection", {"GET", url, {{"X-A", "1\r\nX-Evil: 2"}}, "", 5, 5}},
        {"header name with colon", {"GET", url, {{"X:A", "1"}}, "", 5, 5}},
        {"method with space", {"GET /x", url, {}, "", 5, 5}},
        {"file scheme", {"GET", "file:///etc/passwd", {}, "", 5, 5}},
    };
    for (const auto& c : cases) {
        bool immediate = false;
        std::optional<HttpResponse> answer;
        client.Send(c.request, [&](const HttpResponse& r) { answer = r; });
        // Read before the first Poll(), because a callback run inside Send would surprise callers
        // that have not yet stored the returned id.
        immediate = answer.has_value();
        FakeHttpServer::PollUntil([&] { client.Poll(); }, [&] { return answer.has_value(); });
        EXPECT_FALSE(immediate) << c.what << ": answers come from Poll()";
        ASSERT_TRUE(answer) << c.what;
        EXPECT_EQ(answer->status, 0) << c.what;
        EXPECT_FALSE(answer->error.empty()) << c.what;
    }
    EXPECT_EQ(server.RequestCount(), 0u);
}

TEST_F(CurlHttpClientTest, AnswerAboveTheSizeLimitIsAnError) {
    CurlHttpClient small(CurlHttpClient::Options{1024, true});
    std::optional<HttpResponse> answer;
    small.Send({"GET", server.BaseUrl() + "/big", {}, "", 5, 5}, [&](const HttpResponse& r) { answer = r; });
    FakeHttpServer::PollUntil([&] { small.Poll(); }, [&] { return answer.has_value(); });
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 0);
    // An answer of 4096 bytes against a limit of 1024 is dropped whole; no cut-off body is handed
    // over. The error text names the limit.
    EXPECT_TRUE(answer->body.empty());
    EXPECT_NE(answer->error.find("1024"), std::string::npos);
}

TEST_F(CurlHttpClientTest, CancelledRequestNeverCallsBack) {
    int calls = 0;
    auto slow = client.Send({"GET", server.BaseUrl() + "/slow", {}, "", 5, 5}, [&](const HttpResponse&) { ++calls; });
    auto fast = client.Send({"GET", server.BaseUrl() + "/hello", {}, "", 5, 5}, [&](const HttpResponse&) { ++calls; });
    // Waits until the server has seen both requests, so that slow is really under way when it is
    // cancelled.
    FakeHttpServer::PollUntil([&] { client.Poll(); }, [&] { return server.RequestCount() == 2; });
    EXPECT_TRUE(client.Cancel(slow));
    // An id can be cancelled once. Afterwards it is as unknown as that of a finished request or
    // one that was never issued, and all of them give false.
    EXPECT_FALSE(client.Cancel(slow));
    // Polling on until nothing is pending gives a wrongly kept callback the chance to run; only
    // the one of fast may be counted.
    FakeHttpServer::PollUntil([&] { client.Poll(); }, [&] { return client.PendingCount() == 0; });
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(client.Cancel(fast));
    EXPECT_FALSE(client.Cancel(12345));
}

TEST_F(CurlHttpClientTest, CallbackMaySendTheNextRequest) {
    std::vector<std::string> bodies;
    client.Send({"GET", server.BaseUrl() + "/hello", {}, "", 5, 5}, [&](const HttpResponse& first) {
        bodies.push_back(first.body);
        // Send is called here from inside Poll, while the first answer is being delivered, so the
        // client's list of requests must tolerate a new entry at that moment.
        client.Send({"POST", server.BaseUrl() + "/echo", {}, "second", 5, 5},
                    [&](const HttpResponse& second) { bodies.push_back(second.body); });
    });
    FakeHttpServer::PollUntil([&] { client.Poll(); }, [&] { return bodies.size() == 2; });
    EXPECT_EQ(bodies, (std::vector<std::string>{"hi there", "POST:second"}));
}

TEST_F(CurlHttpClientTest, PollNeverWaitsOnAPeerThatDoesNotAnswer) {
    SilentListener silent;
    std::optional<HttpResponse> answer;
    // Both time-outs are one second, which bounds the time during which Poll has nothing to
    // deliver.
    HttpRequest request{"GET", "http://127.0.0.1:" + std::to_string(silent.Port()) + "/", {}, "", 1.0, 1.0};
    client.Send(request, [&](const HttpResponse& r) { answer = r; });

    std::vector<double> pollMs;
    const auto start = std::chrono::steady_clock::now();
    // The three-second limit ends the loop even if the client's own time-out does not work; the
    // assertion on answer then fails.
    while (!answer && std::chrono::steady_clock::now() - start < 3s) {
        const auto before = std::chrono::steady_clock::now();
        client.Poll();
        pollMs.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - before).count());
        std::this_thread::sleep_for(1ms);  // the rest of a frame
    }
    const double elapsedMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    ASSERT_TRUE(answer);
    EXPECT_TRUE(answer->timedOut);

    std::vector<double> sorted = pollMs;
    std::sort(sorted.begin(), sorted.end());
    double total = 0;
    for (double ms : pollMs) total += ms;
    // The loop ran at least once, so sorted is not empty. For an even count this takes the upper
    // of the two middle values.
    const double median = sorted[sorted.size() / 2];
    const double worst = sorted.back();
    // The recorded properties are whole numbers, so times are stored in microseconds: a median of
    // 0.25 ms becomes 250 and would be 0 in milliseconds.
    RecordProperty("polls", static_cast<int>(pollMs.size()));
    RecordProperty("median_poll_us", static_cast<int>(median * 1000));
    RecordProperty("worst_poll_us", static_cast<int>(worst * 1000));
    // A blocking Poll() would spend the whole second inside one call.
    EXPECT_GT(pollMs.size(), 100u);
    // The median has to be small, while a single call may take longer, since the system can
    // suspend the thread in the middle of one. The total keeps many fairly slow calls from
    // passing.
    EXPECT_LT(median, 1.0);
    EXPECT_LT(worst, 100.0);
    EXPECT_LT(total, elapsedMs * 0.25);
}

TEST(UrlQueryTest, EncodesEverythingButUnreservedCharacters) {
    // The string with a zero byte is given its length of 3, because a plain literal would end at
    // the zero.
    const std::pair<std::string, std::string> cases[] = {
        {"AZaz09-._~", "AZaz09-._~"},
        {"a b", "a%20b"},
        {"&=?/#+%", "%26%3D%3F%2F%23%2B%25"},
        {"\xC3\xA4", "%C3%A4"},
        {std::string("a\0b", 3), "a%00b"},
        {"", ""},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(UrlQuery::Encode(in), out) << in;
    // A segment made only of dots would be read as a step within the path and removed, so its dots
    // are encoded. Dots inside a longer name stay as they are.
    EXPECT_EQ(UrlQuery::EncodePathSegment(".."), "%2E%2E");
    EXPECT_EQ(UrlQuery::EncodePathSegment("."), "%2E");
    EXPECT_EQ(UrlQuery::EncodePathSegment("a.b/c"), "a.b%2Fc");
    // Repeated names are kept in their order and not merged. Below, a URL that already has a query
    // is continued with &, and an empty list adds no question mark.
    EXPECT_EQ(UrlQuery::Append("http://h/u", {{"ids", "A"}, {"ids", "B C"}}), "http://h/u?ids=A&ids=B%20C");
    EXPECT_EQ(UrlQuery::Append("http://h/u?x=1", {{"y", "2"}}), "http://h/u?x=1&y=2");
    EXPECT_EQ(UrlQuery::Append("http://h/u", {}), "http://h/u");
}

TEST(HttpAuthTest, BuildsBasicAndBearerHeaders) {
    // The colon between name and password stays even if the password is empty: the encoded text is
    // "key:".
    EXPECT_EQ(HttpAuth::Basic("key", "").second, "Basic a2V5Og==");
    EXPECT_EQ(HttpAuth::Basic("Aladdin", "open sesame").second, "Basic QWxhZGRpbjpvcGVuIHNlc2FtZQ==");
    EXPECT_EQ(HttpAuth::Bearer("abc").first, "Authorization");
    EXPECT_EQ(HttpAuth::Bearer("abc").second, "Bearer abc");
}

}  // namespace
}  // namespace platform
