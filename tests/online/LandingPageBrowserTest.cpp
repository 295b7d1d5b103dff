// The web page behind challenge links, in a real browser (headless
// Chromium): opening a short link of the real server reaches the page, and
// the page points at the game's own wordveil:// address with the same query.
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <string>

#include "BackendServerProcess.h"

namespace {

// Chromium's output for one page (its DOM after load), or nothing when it
// could not run. The profile is a fresh folder; no network beyond loopback.
std::optional<std::string> DumpDom(const std::string& url, const std::filesystem::path& profile) {
    std::string command = "timeout 60 chromium --headless --disable-gpu --no-first-run --disable-background-networking"
                          " --disable-component-update --disable-sync --user-data-dir='" +
                          profile.string() + "'";
    if (geteuid() == 0) command += " --no-sandbox";
    command += " --dump-dom '" + url + "' 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return std::nullopt;
    std::string out;
    std::array<char, 4096> buffer;
    for (size_t n; (n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0;) out.append(buffer.data(), n);
    if (pclose(pipe) != 0 && out.empty()) return std::nullopt;
    return out;
}

TEST(LandingPageBrowserTest, AShortLinkOpensThePageThatPointsAtTheGame) {
    TempDir profile;
    if (!DumpDom("about:blank", profile / "probe")) GTEST_SKIP() << "chromium cannot start here (is the chromium package installed?)";

    testing_support::BackendServerProcess server;
    ASSERT_TRUE(server.Start()) << server.error;
    const std::string base = "http://127.0.0.1:" + std::to_string(server.port);
    const std::string query = "veilword=IVKa+e2al+fuaL0e0OX30Q==&languageWord=es";
    httplib::Client client("127.0.0.1", server.port);
    client.set_basic_auth(server.kServerKey, "");
    auto made = client.Post("/v1/links", nlohmann::json{{"long_link", base + "/askfriend?" + query}}.dump(),
                            "application/json");
    ASSERT_TRUE(made);
    ASSERT_EQ(made->status, 200) << made->body;
    const std::string shortLink = nlohmann::json::parse(made->body)["short_link"];

    const auto dom = DumpDom(shortLink, profile / "run");
    ASSERT_TRUE(dom) << "chromium failed on " << shortLink;
    EXPECT_NE(dom->find("href=\"wordveil://askfriend?veilword=IVKa+e2al+fuaL0e0OX30Q==&amp;languageWord=es\""),
              std::string::npos)
        << *dom;
    EXPECT_NE(dom->find("Open in Wordveil"), std::string::npos);
}

}  // namespace
