/*
 * Runs the analytics and attribution sinks against a local HTTP server and checks that events are
 * neither lost nor sent twice. A logged event is written to a file at once, waits there for its
 * upload, and leaves the file when the server accepts it. A sink built later on the same file
 * picks up what was left. The HTTP traffic is real, while the delays follow a clock that the tests
 * move by hand. Uploads advance only inside Poll, so a test moves the clock first and then polls.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <deque>
#include <filesystem>
#include <fstream>

#include "platform/Log.h"
#include "platform/net/CurlHttpClient.h"
#include "platform/net/HttpAuth.h"
#include "platform/services/HttpAnalyticsSink.h"
#include "platform/services/HttpAttributionSink.h"
#include "tests/support/FakeHttpServer.h"

namespace platform {
namespace {

using Json = nlohmann::json;
namespace fs = std::filesystem;

// Serves as the user name of the Basic authorization, with an empty password.
const std::string kKey = "events-key";

// The event endpoints with scripted answers; remembers what it accepted.
class EventServer {
public:
    EventServer()
        : server_([this](FakeHttpServer& s) {
              s.Post("/v1/events", [this](const auto& req, auto& res) { Handle(req, res); });
              s.Post("/v1/attribution", [this](const auto& req, auto& res) { Handle(req, res); });
          }) {}

    // Adds one status per coming request, used in order. When they run out, requests are answered
    // with 204.
    void Script(std::initializer_list<int> statuses) {
        std::lock_guard lock(mutex_);
        script_.insert(script_.end(), statuses);
    }
    // A batch holding such an event is refused as a whole with 400, whatever the script says.
    void RejectEventsNamed(std::string name) {
        std::lock_guard lock(mutex_);
        poison_ = std::move(name);
    }
    // Returns a copy made under the lock, so the caller can read it while further requests come
    // in.
    std::vector<Json> Accepted() {
        std::lock_guard lock(mutex_);
        return accepted_;
    }
    // Every event name the server accepted (answered 204 to), in order.
    std::vector<std::string> AcceptedNames() {
        std::vector<std::string> names;
        // Accepted takes the lock itself. Holding it here as well would deadlock, because the
        // mutex is not recursive.
        for (const auto& body : Accepted())
            for (const auto& event : body["events"]) names.push_back(event["name"]);
        return names;
    }
    int Port() const { return server_.Port(); }
    std::size_t RequestCount() const { return server_.RequestCount(); }
    std::vector<FakeHttpServer::Received> Requests() const { return server_.Requests(); }

private:
    void Handle(const httplib::Request& req, httplib::Response& res) {
        std::lock_guard lock(mutex_);
        // With exceptions turned off a damaged body gives a discarded value, for which contains()
        // is false.
        Json body = Json::parse(req.body, nullptr, false);
        int status = 204;
        if (!script_.empty()) {
            status = script_.front();
            script_.pop_front();
        }
        if (!poison_.empty() && body.contains("events"))
            for (const auto& event : body["events"])
                if (event["name"] == poison_) status = 400;
        res.status = status;
        // Only bodies answered with 204 are remembered, so a refused batch that is sent again
        // later does not show up twice.
        if (status == 204) accepted_.push_back(body);
        else res.set_content(R"({"error":{"code":"x","message":"no"}})", "application/json");
    }

    std::mutex mutex_;
    std::deque<int> script_;
    std::string poison_;
    std::vector<Json> accepted_;
    // Declared last, so that the lock and the lists exist before a request can arrive and the
    // server is gone before they are destroyed.
    FakeHttpServer server_;
};

// Gives each test its own server, folder and clock. Sinks are built by the test itself, so it can
// drop one and build another on the same file to act out a new launch.
class EventSinkTest : public ::testing::Test {
protected:
    void SetUp() override {
        previousHook_ = Log::SetCapture([this](LogLevel, const std::string& line) { logs.push_back(line); });
        // The process id and the test name keep runs that happen side by side out of each other's
        // files.
        dir = fs::temp_directory_path() / ("wv-events-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A crashed run may have left a folder of the same name, and its events would be picked up
        // as pending.
        fs::remove_all(dir);
    }
    void TearDown() override {
        Log::SetCapture(previousHook_);
        fs::remove_all(dir);
    }

    BackendAddress Address() { return {"http", "127.0.0.1", server.Port(), kKey}; }

    EventUploader::Options Upload() {
        // An event waits up to 10 seconds for others to join it. After a failed send the first
        // pause is 5 seconds and the second one 10.
        EventUploader::Options o;
        o.flushDelaySeconds = 10;
        o.firstRetrySeconds = 5;
        o.maxRetrySeconds = 20;
        o.clock = [this] { return now; };
        return o;
    }

    std::unique_ptr<HttpAnalyticsSink> Analytics(BackendAddress address) {
        // Two clocks are in play. The fixed one stamps the events, and the one in Upload() decides
        // when to send, so moving now does not change the stamps.
        return std::make_unique<HttpAnalyticsSink>(http, address, (dir / "events.log").string(), "install-1",
                                                   HttpAnalyticsSink::Options{Upload(), [] { return 1'700'000'000; }});
    }
    std::unique_ptr<HttpAnalyticsSink> Analytics() { return Analytics(Address()); }

    std::vector<std::string> FileLines(const std::string& name) {
        std::ifstream in(dir / name);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }

    // Polls once (which may send) and then until nothing is in flight.
    template <typename Sink>
    void Settle(Sink& sink) {
        // The first poll may start a request, the loop waits for the HTTP client to finish, and
        // the last poll lets the sink act on the answer. With nothing due it returns without
        // sending, so it also suits checks that no request was made.
        sink.Poll();
        FakeHttpServer::PollUntil([&] { sink.Poll(); }, [&] { return http.PendingCount() == 0; });
        sink.Poll();
    }
    template <typename Sink>
    void PollUntilEmpty(Sink& sink) {
        // Suits sends that must succeed. The clock stands still meanwhile, so whatever needs a
        // further pause would not go out here.
        FakeHttpServer::PollUntil([&] { sink.Poll(); }, [&] { return sink.PendingCount() == 0; });
    }

    EventServer server;
    CurlHttpClient http;
    fs::path dir;
    double now = 1000;
    std::vector<std::string> logs;

private:
    Log::Hook previousHook_;
};

TEST_F(EventSinkTest, EventGoesToTheLogAtOnceAndToTheServerAfterTheFlushDelay) {
    auto sink = Analytics();
    EXPECT_TRUE(sink->LogEvent("c_en_reach_level3", {{"level", int64_t{3}}, {"value", 0.5}, {"currency", "USD"}}));
    // Read before any Poll, which shows that the event is on disk before sending is even
    // considered.
    auto lines = FileLines("events.log");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(Json::parse(lines[0]), (Json{{"name", "c_en_reach_level3"},
                                           {"params", {{"level", 3}, {"value", 0.5}, {"currency", "USD"}}},
                                           {"time", 1'700'000'000},
                                           {"install_id", "install-1"}}));

    // Just short of the delay of 10 seconds, so no request may be made yet.
    now += 9.9;
    Settle(*sink);
    EXPECT_EQ(server.RequestCount(), 0u);
    now += 0.1;
    PollUntilEmpty(*sink);
    ASSERT_EQ(server.Accepted().size(), 1u);
    // The install id stands once at the top of the upload, while in the file each line carries its
    // own.
    EXPECT_EQ(server.Accepted()[0],
              (Json{{"install_id", "install-1"},
                    {"events", {{{"name", "c_en_reach_level3"},
                                 {"params", {{"level", 3}, {"value", 0.5}, {"currency", "USD"}}},
                                 {"time", 1'700'000'000}}}}}));
    EXPECT_EQ(server.Requests()[0].Header("Authorization"), HttpAuth::Basic(kKey, "").second);
    EXPECT_EQ(sink->SentCount(), 1);
    EXPECT_TRUE(FileLines("events.log").empty());
    // An event without a name is refused.
    EXPECT_FALSE(sink->LogEvent(""));
}

TEST_F(EventSinkTest, ParametersKeepTheirOrderInTheLogAndTheUpload) {
    auto sink = Analytics();
    // Not alphabetical: a sorted copy would put "currency" first.
    ASSERT_TRUE(sink->LogEvent("ad_impression", {{"ad_platform", "house"}, {"value", 0.25}, {"currency", "USD"}}));
    // Compared as raw text, because parsing into Json sorts the keys and would hide a wrong order.
    const std::string order = R"("params":{"ad_platform":"house","value":0.25,"currency":"USD"})";
    auto lines = FileLines("events.log");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(order), std::string::npos) << lines[0];
    now += 10;
    PollUntilEmpty(*sink);
    ASSERT_EQ(server.Requests().size(), 1u);
    EXPECT_NE(server.Requests()[0].body.find(order), std::string::npos) << server.Requests()[0].body;
}

TEST_F(EventSinkTest, BatchesHoldAtMost500EventsAndStayUnderTheBodyLimit) {
    auto sink = Analytics();
    // 1203 events make two full batches of 500 and a rest of 203. The clock does not move in this
    // part, so the rest follows the full batches without waiting for the delay.
    for (int i = 0; i < 1203; ++i) sink->LogEvent("e" + std::to_string(i));
    // A full batch goes without waiting for the flush delay.
    PollUntilEmpty(*sink);
    std::vector<std::size_t> sizes;
    for (const auto& body : server.Accepted()) sizes.push_back(body["events"].size());
    EXPECT_EQ(sizes, (std::vector<std::size_t>{500, 500, 203}));
    auto names = server.AcceptedNames();
    ASSERT_EQ(names.size(), 1203u);
    for (int i = 0; i < 1203; ++i) EXPECT_EQ(names[i], "e" + std::to_string(i));
    EXPECT_EQ(sink->SentCount(), 1203);

    // Large events: the batch is cut by size before the server's 64 KiB limit.
    const std::string big(1000, 'x');
    // 200 events of over 1000 bytes each come to more than 200,000 bytes. At 65,536 bytes a body
    // that takes at least four requests, although the count is far below 500.
    for (int i = 0; i < 200; ++i) sink->LogEvent("big", {{"blob", big}});
    now += 10;
    PollUntilEmpty(*sink);
    std::size_t bigEvents = 0;
    for (const auto& r : server.Requests()) {
        EXPECT_LE(r.body.size(), 64u * 1024u);
        bigEvents += Json::parse(r.body)["events"].size();
    }
    // The requests of the first part are still in the list, so their 1203 events count as well. A
    // repeated or lost event would change the sum.
    EXPECT_EQ(bigEvents, 1203u + 200u);
}

TEST_F(EventSinkTest, FailedSendsAreRetriedWithGrowingPausesWithoutLossOrRepeats) {
    // The first two requests fail and the third is accepted.
    server.Script({500, 503, 204});
    auto sink = Analytics();
    sink->LogEvent("a");
    sink->LogEvent("b");
    now += 10;
    Settle(*sink);
    EXPECT_EQ(server.RequestCount(), 1u);  // 500

    // One tenth of a second short of the first pause of 5 seconds.
    now += 4.9;
    Settle(*sink);
    EXPECT_EQ(server.RequestCount(), 1u);  // still waiting out the first pause
    sink->LogEvent("c");                    // joins the retry
    now += 0.1;
    Settle(*sink);
    EXPECT_EQ(server.RequestCount(), 2u);  // failed again: the pause doubles

    // The second pause is 10 seconds, so 9.9 is still too early.
    now += 9.9;
    Settle(*sink);
    EXPECT_EQ(server.RequestCount(), 2u);
    now += 0.1;
    PollUntilEmpty(*sink);
    EXPECT_EQ(server.RequestCount(), 3u);
    // All three names are there once and in the order they were logged, although "c" came in
    // during a pause.
    EXPECT_EQ(server.AcceptedNames(), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(sink->SentCount(), 3);

    // After a success the pauses start over, and nothing is sent twice.
    sink->LogEvent("d");
    // Back to the ordinary flush delay of 10 seconds, with no pause left over from the failures.
    now += 10;
    PollUntilEmpty(*sink);
    EXPECT_EQ(server.AcceptedNames(), (std::vector<std::string>{"a", "b", "c", "d"}));
}

TEST_F(EventSinkTest, EventsOfALaunchThatCouldNotSendGoOutOnTheNext) {
    {
        // Nothing is expected to listen on port 1, so the connection fails and the sink has no
        // answer to act on.
        auto offline = Analytics({"http", "127.0.0.1", 1, kKey});
        offline->LogEvent("first");
        offline->LogEvent("second");
        now += 10;
        Settle(*offline);
        EXPECT_EQ(offline->PendingCount(), 2u);
    }
    // The first sink is gone by now, so both events exist only in the file.
    EXPECT_EQ(FileLines("events.log").size(), 2u);
    auto sink = Analytics();
    EXPECT_EQ(sink->PendingCount(), 2u);
    PollUntilEmpty(*sink);  // no flush delay for what was left over
    EXPECT_EQ(server.AcceptedNames(), (std::vector<std::string>{"first", "second"}));
    EXPECT_TRUE(FileLines("events.log").empty());
}

TEST_F(EventSinkTest, DamagedLogKeepsItsWholeLinesAndIsRepaired) {
    fs::create_directories(dir);
    {
        std::ofstream out(dir / "events.log");
        // Two good lines surround one that is no JSON and one that is JSON but no object. The last
        // line is cut off and has no line end, as after a crash in the middle of a write.
        out << R"({"name":"kept1","params":{},"time":1,"install_id":"install-1"})" << "\n"
            << "garbage\n"
            << R"([1,2])" << "\n"
            << R"({"name":"kept2","params":{},"time":2,"install_id":"install-1"})" << "\n"
            << R"({"name":"half","par)";
    }
    auto sink = Analytics();
    EXPECT_EQ(sink->PendingCount(), 2u);
    // The file is already rewritten when the constructor returns, before anything is logged or
    // polled.
    EXPECT_EQ(FileLines("events.log").size(), 2u);
    sink->LogEvent("after");  // lands on its own line, not glued to the half one
    EXPECT_EQ(FileLines("events.log").size(), 3u);
    // The clock has not moved. What was left over is due at once, and the new event does not have
    // to wait either.
    PollUntilEmpty(*sink);
    EXPECT_EQ(server.AcceptedNames(), (std::vector<std::string>{"kept1", "kept2", "after"}));
}

TEST_F(EventSinkTest, AnEventTheServerRejectsIsFoundAndDroppedAlone) {
    server.RejectEventsNamed("poison");
    auto sink = Analytics();
    // The six events fit into one batch, which is refused as a whole. The sink has to narrow it
    // down until only the bad event is left out.
    for (const char* name : {"a", "b", "c", "poison", "d", "e"}) sink->LogEvent(name);
    now += 10;
    // The clock moved only once, so the search for the bad event must get by without retry pauses.
    PollUntilEmpty(*sink);
    EXPECT_EQ(server.AcceptedNames(), (std::vector<std::string>{"a", "b", "c", "d", "e"}));
    // The dropped event is not counted as sent.
    EXPECT_EQ(sink->SentCount(), 5);
}

TEST_F(EventSinkTest, WithoutAddressEventsWaitInTheLog) {
    // An empty host gives no usable base address, so there is nowhere to send to.
    auto sink = Analytics({"http", "", 7350, kKey});
    sink->LogEvent("x");
    // Far beyond the flush delay, so only the missing address can be holding the event back.
    now += 100;
    Settle(*sink);
    EXPECT_EQ(sink->PendingCount(), 1u);
    EXPECT_EQ(FileLines("events.log").size(), 1u);
    // The key must not turn up in a log line, not even in a message about the address.
    for (const auto& line : logs) EXPECT_EQ(line.find(kKey), std::string::npos);
}

TEST_F(EventSinkTest, AttributionPostsEachTokenOnceUntilAccepted) {
    // Only the first request fails, and later ones are accepted.
    server.Script({503});
    auto path = (dir / "attribution.log").string();
    {
        HttpAttributionSink sink(http, Address(), path, "install-1", Upload());
        EXPECT_TRUE(sink.TrackEvent("abc123"));
        EXPECT_TRUE(sink.TrackEvent("def456"));
        // An empty token is refused and does not become pending.
        EXPECT_FALSE(sink.TrackEvent(""));
        now += 10;
        Settle(sink);  // 503: both stay
        EXPECT_EQ(sink.PendingCount(), 2u);
    }
    // The new sink sends without the clock moving, so the retry pause of the old one does not
    // carry over.
    HttpAttributionSink relaunched(http, Address(), path, "install-1", Upload());
    PollUntilEmpty(relaunched);
    std::vector<Json> bodies;
    for (const auto& r : server.Requests()) bodies.push_back(Json::parse(r.body));
    // One failed request and then one for each token. Tokens go out singly, and after the 503 the
    // second was not tried.
    ASSERT_EQ(bodies.size(), 3u);
    // The body at index 0 belongs to the failed request. The same token comes again here, since it
    // was not accepted before.
    EXPECT_EQ(bodies[1], (Json{{"install_id", "install-1"}, {"token", "abc123"}}));
    EXPECT_EQ(bodies[2], (Json{{"install_id", "install-1"}, {"token", "def456"}}));
    EXPECT_EQ(relaunched.SentCount(), 2);
    EXPECT_TRUE(FileLines("attribution.log").empty());
}

}  // namespace
}  // namespace platform
