// What the connection layer does against clients that try to hold it up:
// slow senders, idle connections, many connections from one address, an
// exhausted descriptor table, and a shutdown with answers still in flight.
#include "server/src/EventLoopServer.h"
#include "tests/server/RawClient.h"
#include "tests/server/TestServer.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/time.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <thread>

namespace server::test {
namespace {

Settings WithConnectionLimits(int64_t requestTimeoutSeconds, int64_t perAddress) {
    Settings s = TestServer::DefaultSettings();
    s.requestTimeoutSeconds = requestTimeoutSeconds;
    s.maxConnectionsPerAddress = perAddress;
    return s;
}

bool HealthAnswers(int port) {
    RawClient c(port);
    if (!c.Connected()) return false;
    c.Send("GET /v1/health HTTP/1.1\r\nHost: x\r\n\r\n");
    auto r = c.Responses(1);
    return r.size() == 1 && r[0].starts_with("HTTP/1.1 204");
}

double ProcessCpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// Clients that send a request a byte at a time (a chunked body, or two
// Content-Lengths that a reader could take two ways) used to hold the event
// loops in blocking reads: the health probe went unanswered.
TEST(HttpDefence, SlowSendersDoNotHoldUpOtherClients) {
    TestServer server(Backend::Sqlite);
    const std::vector<std::string> heads = {
        "POST /v1/events HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\n",
        "POST /v1/events HTTP/1.1\r\nHost: x\r\nContent-Length: 100\r\nContent-Length: 0\r\n\r\n",
        "POST /v1/events HTTP/1.1\r\nHost: x\r\nContent-Length: 100\r\n\r\n",
    };
    std::vector<std::unique_ptr<RawClient>> slow;
    for (int i = 0; i < 30; ++i) {
        slow.push_back(std::make_unique<RawClient>(server.Port()));
        const std::string& head = heads[i % heads.size()];
        ::send(slow.back()->Fd(), head.data(), head.size(), MSG_NOSIGNAL);
    }
    for (int round = 0; round < 3; ++round) {
        for (auto& c : slow) ::send(c->Fd(), "5", 1, MSG_NOSIGNAL);
        EXPECT_TRUE(HealthAnswers(server.Port())) << "round " << round;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
}

TEST(HttpDefence, ConnectionsWithoutACompleteRequestInTimeAreClosed) {
    TestServer server(Backend::Sqlite, WithConnectionLimits(1, 0));
    RawClient silent(server.Port());
    RawClient trickling(server.Port());
    const std::string head = "POST /v1/events HTTP/1.1\r\nHost: x\r\nContent-Length: 50\r\n\r\n{";
    trickling.Send(head);
    for (int i = 0; i < 6; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        ::send(trickling.Fd(), " ", 1, MSG_NOSIGNAL);
    }
    // The receive timeout of the client is 5 s; the server closes both after about 1 s.
    EXPECT_TRUE(silent.PeerClosed());
    EXPECT_TRUE(trickling.PeerClosed());
    EXPECT_EQ(server.Server().Loops().TimedOutConnections(), 2u);
    EXPECT_TRUE(HealthAnswers(server.Port()));
}

TEST(HttpDefence, OneAddressGetsAtMostItsShareOfConnections) {
    TestServer server(Backend::Sqlite, WithConnectionLimits(10, 3));
    std::vector<std::unique_ptr<RawClient>> held;
    for (int i = 0; i < 3; ++i) {
        // One at a time: the loops may accept connections made together in any order.
        held.push_back(std::make_unique<RawClient>(server.Port()));
        held.back()->Send("GET /v1/health HTTP/1.1\r\nHost: x\r\n\r\n");
        ASSERT_EQ(held.back()->Responses(1).size(), 1u);
    }
    RawClient extra(server.Port());
    EXPECT_TRUE(extra.PeerClosed());
    // Closing one makes room.
    held.pop_back();
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_TRUE(HealthAnswers(server.Port()));
    EXPECT_GE(server.Server().Loops().RefusedConnections(), 1u);
}

// With the descriptor table full the listening socket stays readable; the
// loops used to wake for it without pause, every core at 100 %.
TEST(HttpDefence, RunningOutOfDescriptorsDoesNotSpinAndServiceComesBack) {
    LogCapture log;
    TestServer server(Backend::Sqlite, WithConnectionLimits(10, 0));
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &saved), 0);
    // Client sockets first, then every free descriptor below them taken, so
    // that after the limit the server can open only the three above.
    std::vector<int> clients, fillers;
    for (int i = 0; i < 40; ++i) clients.push_back(::socket(AF_INET, SOCK_STREAM, 0));
    int highest = *std::max_element(clients.begin(), clients.end());
    for (;;) {
        int fd = ::open("/dev/null", O_RDONLY);
        if (fd < 0) break;
        fillers.push_back(fd);
        highest = std::max(highest, fd);
        if (fd == highest) break;  // no free one left below
    }
    rlimit low = saved;
    low.rlim_cur = static_cast<rlim_t>(highest + 1 + 3);
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &low), 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<uint16_t>(server.Port()));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    for (int fd : clients) ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    double before = ProcessCpuSeconds();
    std::this_thread::sleep_for(std::chrono::seconds(1));
    double used = ProcessCpuSeconds() - before;
    setrlimit(RLIMIT_NOFILE, &saved);
    // Spinning loops would burn about a second each here (2 loops).
    EXPECT_LT(used, 0.7) << "CPU seconds used in one idle second";
    EXPECT_NE(log.All().find("out of file descriptors"), std::string::npos) << log.All();
    for (int fd : clients) ::close(fd);
    for (int fd : fillers) ::close(fd);
    bool back = false;
    for (int i = 0; i < 20 && !back; ++i) {
        back = HealthAnswers(server.Port());
        if (!back) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    EXPECT_TRUE(back) << "health after the clients closed";
}

// SIGTERM used to close connections with answers still owed.
TEST(HttpDefence, StoppingAnswersTheSubmissionsAlreadySentThenRefusesNewClients) {
    TestServer server(Backend::Sqlite);
    SignedIn player = server.SignIn("device-draining-01");
    std::string body = TestServer::Payload(10, 1).dump();
    const std::string request = "POST /v1/rpc/submit_score_rpc HTTP/1.1\r\nHost: x\r\nAuthorization: Bearer " +
                                player.token + "\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" +
                                body;
    std::vector<std::unique_ptr<RawClient>> clients;
    for (int i = 0; i < 20; ++i) clients.push_back(std::make_unique<RawClient>(server.Port()));
    for (auto& c : clients) c->Send(request);
    std::thread stopper([&] { server.Stop(); });
    int answered = 0;
    for (auto& c : clients) {
        auto r = c->Responses(1);
        if (r.size() == 1 && r[0].starts_with("HTTP/1.1 200")) {
            ++answered;
            EXPECT_TRUE(c->PeerClosed());
        }
    }
    stopper.join();
    EXPECT_EQ(answered, 20);
    RawClient late(server.Port());
    EXPECT_FALSE(late.Connected());
}

// A client that pipelines and never reads an answer: first, slowly, enough
// requests for the answers to fill the sockets and a megabyte of the
// server's output, then as fast as it can for `seconds`. Answers how many
// bytes the server took in that second phase.
size_t PushWithoutReading(RawClient& c, double seconds, size_t most) {
    int small = 16 * 1024;
    setsockopt(c.Fd(), SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
    std::string batch;
    for (int i = 0; i < 20; ++i) batch += "GET /play HTTP/1.1\r\nHost: x\r\n\r\n";
    for (int i = 0; i < 400; ++i) {
        c.Send(batch);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    fcntl(c.Fd(), F_SETFL, fcntl(c.Fd(), F_GETFL) | O_NONBLOCK);
    std::string chunk;
    while (chunk.size() < 64 * 1024) chunk += "GET /v1/health HTTP/1.1\r\nHost: x\r\n\r\n";
    size_t pushed = 0;
    auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (pushed < most && std::chrono::steady_clock::now() < until) {
        ssize_t n = ::send(c.Fd(), chunk.data(), chunk.size(), MSG_NOSIGNAL);
        if (n > 0) pushed += size_t(n);
        else std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return pushed;
}

// A client that pipelines and never reads used to have everything it sent
// read into memory (100 MB in 5 s); the server now stops reading once the
// connection holds a request's worth of input or a megabyte of answers.
TEST(HttpDefence, AClientThatPipelinesAndNeverReadsIsHeldByItsOwnSocket) {
    TestServer server(Backend::Sqlite);
    RawClient c(server.Port());
    size_t pushed = PushWithoutReading(c, 1.5, size_t(64) << 20);
    EXPECT_LT(pushed, size_t(16) << 20) << "bytes the server took from a client that reads nothing";
    EXPECT_LE(server.Server().Loops().BufferedInputBytes(), 64 * 1024 + 2 * 16 * 1024);
    EXPECT_TRUE(HealthAnswers(server.Port()));
}

// Many such connections from one address share one input budget; they read
// on once the requests they hold are answered.
TEST(HttpDefence, TheConnectionsOfOneAddressShareOneInputBudget) {
    LoopOptions options;
    options.threads = 2;
    options.maxInputPerAddress = 128 * 1024;
    EventLoopServer http(options);
    std::atomic<bool> release{false};
    http.Get("/hold", [&](const httplib::Request&, httplib::Response& res) {
        for (int i = 0; i < 500 && !release; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        res.set_content("held", "text/plain");
    });
    int port = http.Bind("127.0.0.1", 0);
    ASSERT_GT(port, 0);
    std::thread serving([&] { http.Serve(); });
    const std::string request = "GET /hold HTTP/1.1\r\nHost: x\r\nX-Pad: " + std::string(4000, 'p') + "\r\n\r\n";
    const int perConnection = 20;  // 80 KB each, 480 KB in all
    std::vector<std::unique_ptr<RawClient>> clients;
    for (int i = 0; i < 6; ++i) {
        clients.push_back(std::make_unique<RawClient>(port));
        std::string all;
        for (int k = 0; k < perConnection; ++k) all += request;
        clients.back()->Send(all);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_LE(http.BufferedInputBytes(), 128 * 1024);
    release = true;
    for (auto& c : clients) EXPECT_EQ(c->Responses(perConnection).size(), size_t(perConnection));
    http.Stop();
    serving.join();
}

// A second server on a port in use fails to start instead of sharing its
// clients with the first.
TEST(HttpDefence, ASecondServerOnAPortInUseFailsToStart) {
    TestServer first(Backend::Sqlite);
    EventLoopServer second(LoopOptions{});
    EXPECT_LT(second.Bind("127.0.0.1", first.Port()), 0);
}

// As the program stops on SIGTERM: the signal thread calls Stop() while the
// owner, whose Run() returns, shuts the server down as well. The two used to
// join the same threads at once, and the process could hang there.
TEST(HttpDefence, AStopFromTheSignalThreadAndTheOwnersShutdownTogetherEndServing) {
    ServerLog::SetQuiet(true);
    Settings settings = TestServer::DefaultSettings();
    ManualClock clock(1767225600);
    for (int round = 0; round < 20; ++round) {
        char pattern[] = "/tmp/wordveil-stop-XXXXXX";
        const std::string dir = mkdtemp(pattern);
        StorageOptions options;
        options.sqliteSynchronous = "NORMAL";
        auto server =
            std::make_unique<GameServer>(settings, Storage::Open("sqlite:" + dir + "/server.db", options), clock, 2);
        GameServer* running = server.get();
        std::atomic<bool> served{false};
        std::thread owner([&] {
            served = running->Run("127.0.0.1", 0);
            server.reset();
        });
        while (!running->Loops().Running() && !served) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        std::thread signal([running] { running->Stop(); });
        signal.join();
        owner.join();
        EXPECT_TRUE(served);
        std::filesystem::remove_all(dir);
    }
}

}  // namespace
}  // namespace server::test
