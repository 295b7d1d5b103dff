/*
 * Drives a connectivity probe through a real HTTP client against a local fake server and checks
 * that only a 204 reply counts as online. Each check is started once, then the probe is polled
 * until its callback delivers the answer, which must not happen inside the starting call. Log
 * output is swallowed while a test runs and the earlier hook is put back afterwards.
 */
#include <gtest/gtest.h>

#include <optional>

#include "platform/Log.h"
#include "platform/net/CurlHttpClient.h"
#include "platform/services/HttpConnectivityProbe.h"
#include "tests/support/FakeHttpServer.h"

namespace platform {
namespace {

using namespace std::chrono_literals;

class HttpConnectivityProbeTest : public ::testing::Test {
protected:
    void SetUp() override { previousHook_ = Log::SetCapture([](LogLevel, const std::string&) {}); }
    void TearDown() override { Log::SetCapture(previousHook_); }

    // An empty result means the callback has not run, so a missing answer matches neither of the
    // expected values.
    std::optional<bool> Check(const std::string& url, double timeout = 2.0) {
        HttpConnectivityProbe probe(http, url, timeout);
        std::optional<bool> online;
        probe.Check([&](bool up) { online = up; });
        EXPECT_FALSE(online) << "answered inside Check()";
        FakeHttpServer::PollUntil([&] { probe.Poll(); }, [&] { return online.has_value(); });
        return online;
    }

    FakeHttpServer server{[](FakeHttpServer& s) {
        s.Get("/v1/health", [](const httplib::Request&, httplib::Response& res) { res.status = 204; });
        s.Get("/portal", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("<html>sign in to the hotel wifi</html>", "text/html");
        });
        s.Get("/redirect", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/v1/health"); });
        s.Get("/broken", [](const httplib::Request&, httplib::Response& res) { res.status = 503; });
        // The late reply is still a 204, so a probe that waited for it would report online.
        s.Get("/stall", [&s](const httplib::Request&, httplib::Response& res) {
            s.Stall(3s);
            res.status = 204;
        });
    }};
    CurlHttpClient http;

private:
    Log::Hook previousHook_;
};

TEST_F(HttpConnectivityProbeTest, OnlineOnlyOnA204) {
    // The redirect leads to the path that answers 204, so following it would wrongly give true.
    const std::pair<std::string, bool> cases[] = {
        {server.BaseUrl() + "/v1/health", true},
        {server.BaseUrl() + "/portal", false},
        {server.BaseUrl() + "/redirect", false},
        {server.BaseUrl() + "/broken", false},
        {"http://127.0.0.1:1/v1/health", false},
        {"", false},
    };
    for (const auto& [url, expected] : cases) EXPECT_EQ(Check(url), std::optional<bool>(expected)) << url;
}

TEST_F(HttpConnectivityProbeTest, SilentServerCountsAsOfflineAfterTheTimeOut) {
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(Check(server.BaseUrl() + "/stall", 0.3), std::optional<bool>(false));
    // Two seconds lies between the 0.3 s limit and the 3 s stall.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 2s);
}

}  // namespace
}  // namespace platform
