// What only the browser's side of the platform layer does, run under node.
#include <emscripten.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Log.h"
#include "platform/web/BrowserDevice.h"
#include "platform/net/CurlHttpClient.h"
#include "platform/web/services/BrowserUrlOpener.h"

namespace {

using platform::HttpRequest;
using platform::HttpResponse;

TEST(BrowserUrlOpenerTest, OnlyWebAndMailAddressesReachTheBrowser) {
    std::vector<std::string> lines;
    auto previous = platform::Log::SetCapture([&](platform::LogLevel, const std::string& line) { lines.push_back(line); });
    platform::BrowserUrlOpener opener;
    // A script or data address would run inside the game's own page.
    for (const char* address : {"", "javascript:alert(1)", "data:text/html,hi", "file:///etc/passwd", "wordveil://x"})
        EXPECT_FALSE(opener.Open(address)) << address;
    platform::Log::SetCapture(previous);
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[1], "UrlOpener: refused to open \"javascript:alert(1)\"");
}

TEST(WebHttpClientTest, AnAddressThatIsNotHttpIsAnsweredOnTheNextPollAsAnError) {
    platform::CurlHttpClient http;
    HttpRequest request;
    request.url = "file:///etc/passwd";
    std::vector<HttpResponse> answers;
    http.Send(request, [&](const HttpResponse& r) { answers.push_back(r); });
    EXPECT_TRUE(answers.empty()) << "answers come from Poll, on the main loop";
    EXPECT_EQ(http.PendingCount(), 1u);
    http.Poll();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].status, 0);
    EXPECT_FALSE(answers[0].error.empty());
    EXPECT_FALSE(answers[0].Succeeded());
    EXPECT_EQ(http.PendingCount(), 0u);
}

TEST(WebHttpClientTest, ACancelledAnswerNeverCallsBackEvenFromAnotherCallback) {
    platform::CurlHttpClient http;
    HttpRequest request;
    request.url = "ftp://example.test/";
    int calls = 0;
    platform::HttpClient::RequestId second = 0;
    http.Send(request, [&](const HttpResponse&) {
        ++calls;
        EXPECT_TRUE(http.Cancel(second));
    });
    second = http.Send(request, [&](const HttpResponse&) { ++calls; });
    http.Poll();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(http.Cancel(second)) << "already gone";
}

// The page's online and offline events (web/pre.js) reach the device's
// listeners from the frame's Poll, never from the event itself.
TEST(BrowserDeviceTest, OnlineAndOfflineEventsReachListenersOnThePoll) {
    using platform::NetworkReachability;
    platform::BrowserDevice device;
    ASSERT_EQ(device.Reachability(), NetworkReachability::ViaLocalArea);  // node has no navigator.onLine
    std::vector<NetworkReachability> heard;
    device.AddReachabilityListener([&](NetworkReachability now) { heard.push_back(now); });
    device.Poll();  // no event yet
    EM_ASM({ Module.wordveilOnline = false; });
    EXPECT_TRUE(heard.empty());
    device.Poll();
    device.Poll();  // the event was taken
    EM_ASM({ Module.wordveilOnline = true; });
    device.Poll();
    EXPECT_EQ(heard, (std::vector<NetworkReachability>{NetworkReachability::NotReachable, NetworkReachability::ViaLocalArea}));
}

}  // namespace
