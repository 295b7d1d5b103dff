#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "FakeDevice.h"
#include "ServiceScene.h"
#include "online/ServiceProviders.h"
#include "platform/Device.h"
#include "platform/Settings.h"

namespace {

using testing_support::ServiceScene;
namespace fs = std::filesystem;

// A loopback port that takes connections (the kernel completes them from
// the backlog) and never answers: the worst server a player can meet.
class SilentPort {
public:
    SilentPort() {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = 0;
        if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(fd_, 64) != 0)
            return;
        socklen_t len = sizeof addr;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
    }
    ~SilentPort() {
        if (fd_ >= 0) ::close(fd_);
    }
    int port() const { return port_; }

private:
    int fd_ = -1;
    int port_ = 0;
};

class ServicesFrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/wordveil-services-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        dir = pattern;
        platform::Device::SetCurrent(std::make_shared<platform::FakeDevice>());
    }
    void TearDown() override {
        platform::Device::SetCurrent(nullptr);
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    fs::path dir;
};

// The real HTTP layers against a server that never answers: the remote
// configuration stays at its defaults and no frame's update waits on the network.
TEST_F(ServicesFrameTest, ASilentServerNeverHoldsUpAFrame) {
    SilentPort silent;
    ASSERT_GT(silent.port(), 0);
    const platform::Settings settings(nlohmann::json{
        {"serverType", "local"},
        {"servers", {{"local", {{"scheme", "http"}, {"host", "127.0.0.1"}, {"port", silent.port()}, {"serverKey", "k"}}}}},
    });
    auto providers = Scripts::Service::ServiceProviders::Desktop(settings, dir);
    ServiceScene s(providers, nullptr);

    // Two seconds of play at 60 frames a second; events flow once the check passes.
    std::vector<double> updates;
    const auto frame = std::chrono::microseconds(16'667);
    for (int i = 0; i < 120; ++i) {
        const auto start = std::chrono::steady_clock::now();
        s.scene().Frame();
        if (s.analytics().isServiceInitialized && i % 10 == 0) {
            s.analytics().SendAnalyticsEvent("c_en_reach_level" + std::to_string(i));
            s.attribution().SendAttributionEvent("tok" + std::to_string(100 + i));
        }
        const auto spent = std::chrono::steady_clock::now() - start;
        updates.push_back(std::chrono::duration<double, std::milli>(spent).count());
        std::this_thread::sleep_until(start + frame);
    }

    ASSERT_TRUE(s.analytics().isServiceInitialized);
    EXPECT_TRUE(s.Logged("RemoteConfig configured and ready!"));
    EXPECT_FALSE(s.Logged("Fetch completed successfully!"));
    EXPECT_FALSE(s.Logged("Fetch encountered an error.")) << "the request should still be waiting on the silent port";
    EXPECT_EQ(s.config().BulbBoosterCost, 50);
    EXPECT_EQ(s.config().EraserBoosterCost, 25);
    EXPECT_EQ(s.config().BrushBoosterCost, 75);
    EXPECT_EQ(s.config().LeaderboardStartLevel, 10);
    EXPECT_GT(s.analytics().eventsSent(), 0);

    std::sort(updates.begin(), updates.end());
    const double worst = updates.back();
    std::printf("frame update over %zu frames: median %.3f ms, worst %.3f ms\n", updates.size(),
                updates[updates.size() / 2], worst);
    EXPECT_LT(worst, 50.0);
}

}  // namespace
