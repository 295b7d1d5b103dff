// The web game served from the server's own origin: file look-up inside the
// web root, content types, compression, caching, 304s, and the landing
// page's way into the browser game.
#include "server/src/CommandLine.h"
#include "server/src/Compression.h"
#include "server/src/LandingPage.h"
#include "server/src/WebGameFiles.h"
#include "server/src/WebRoot.h"
#include "tests/server/RawClient.h"
#include "tests/server/TestServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>

namespace server::test {
namespace {
namespace fs = std::filesystem;

class TempFolder {
public:
    TempFolder() {
        char pattern[] = "/tmp/wordveil-web-test-XXXXXX";
        path_ = mkdtemp(pattern);
    }
    ~TempFolder() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    const fs::path& Path() const { return path_; }
    void Write(const std::string& name, const std::string& data) const {
        fs::create_directories((path_ / name).parent_path());
        std::ofstream(path_ / name, std::ios::binary) << data;
    }

private:
    fs::path path_;
};

// Text that compresses, and bytes that do not.
std::string Text(size_t size) {
    std::string out;
    while (out.size() < size) out += "function tile(row, column) { return grid[row * 5 + column]; }\n";
    return out.substr(0, size);
}

std::string Noise(size_t size) {
    std::mt19937 random(7);
    std::string out(size, '\0');
    for (auto& c : out) c = static_cast<char>(random());
    return out;
}

// A site laid out as the web build leaves it, with a secret next to the root.
struct Site {
    TempFolder folder;
    fs::path root = folder.Path() / "site";
    std::string page = "<!DOCTYPE html><title>Wordveil</title><canvas id=\"canvas\"></canvas>" + Text(2000);
    std::string script = Text(50000);
    std::string wasm = "\0asm" + Text(80000);
    Site() {
        folder.Write("site/index.html", page);
        folder.Write("site/wordveil.3f9a0c1d.js", script);
        folder.Write("site/wordveil.3f9a0c1d.wasm", wasm);
        folder.Write("site/wordveil.77aa00ff.data", Noise(4000));
        folder.Write("site/icons/logo.png", Noise(300));
        folder.Write("site/.env", "hidden");
        folder.Write("secret.txt", "outside the root");
        fs::create_symlink(folder.Path() / "secret.txt", root / "leak.txt");
        fs::create_directory_symlink(folder.Path(), root / "up");
        fs::create_symlink(root / "index.html", root / "start.html");
    }
};

TEST(WebRoot, ResolvesOnlyRegularFilesInsideTheFolder) {
    Site site;
    WebRoot root(site.root.string());
    const fs::path real = fs::canonical(site.root);
    struct Case {
        std::string path;
        std::optional<std::string> file;
    } cases[] = {
        {"/", "index.html"},
        {"/index.html", "index.html"},
        {"/wordveil.3f9a0c1d.wasm", "wordveil.3f9a0c1d.wasm"},
        {"/icons/logo.png", "icons/logo.png"},
        {"/start.html", "index.html"},  // a link that stays inside is followed
        {"/icons/", std::nullopt},      // a folder without its index.html
        {"/icons", std::nullopt},
        {"/missing.js", std::nullopt},
        {"/../secret.txt", std::nullopt},
        {"/icons/../index.html", std::nullopt},
        {"/./index.html", std::nullopt},
        {"/.env", std::nullopt},
        {"/leak.txt", std::nullopt},  // a link out of the root
        {"/up/secret.txt", std::nullopt},
        {"/up/site/index.html", "index.html"},  // out and back in: the file itself lies inside
        {"//etc/passwd", std::nullopt},
        {"/icons\\..\\..\\secret.txt", std::nullopt},
        {std::string("/index.html\0.png", 16), std::nullopt},
        {"index.html", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        auto found = root.Resolve(c.path);
        if (c.file)
            EXPECT_EQ(found, real / *c.file) << c.path;
        else
            EXPECT_FALSE(found) << c.path << " gave " << found->string();
    }
    EXPECT_THROW(WebRoot((site.folder.Path() / "nothing").string()), std::runtime_error);
    EXPECT_THROW(WebRoot((site.folder.Path() / "secret.txt").string()), std::runtime_error);
}

TEST(WebGameFiles, HashedNamesNegotiationAndETagMatching) {
    for (auto [name, hashed] : {std::pair{"wordveil.3f9a0c1d.wasm", true}, {"index-0123abcdef.js", true},
                                {"wordveil.3F9A0C1D4E.data", true}, {"index.html", false}, {"wordveil.wasm", false},
                                {"wordveil.3f9a0c1.js", false}, {"tutorial.notahash.js", false},
                                {".3f9a0c1d.js", false}, {"3f9a0c1d.js", false}})
        EXPECT_EQ(WebGameFiles::HashedName(name), hashed) << name;

    using E = WebFile::Encoding;
    for (auto [header, expected] :
         {std::pair{"gzip, deflate, br", E::Brotli}, {"gzip", E::Gzip}, {"br;q=0, gzip", E::Gzip},
          {"br; q=0.0, gzip;q=0.5", E::Gzip}, {"gzip;q=0", E::Identity}, {"identity", E::Identity}, {"", E::Identity},
          {"  br  ", E::Brotli}, {"brotli, xgzip", E::Identity}})
        EXPECT_EQ(WebGameFiles::Negotiate(header), expected) << header;

    const std::string etag = "\"abc123\"";
    for (auto [header, match] : {std::pair{"\"abc123\"", true}, {"W/\"abc123\"", true}, {"\"x\", \"abc123\"", true},
                                 {"*", true}, {"\"abc1234\"", false}, {"abc123", false}, {"", false}})
        EXPECT_EQ(WebGameFiles::Matches(header, etag), match) << header;
}

class WebServing : public ::testing::Test {
protected:
    void SetUp() override {
        Settings settings = TestServer::DefaultSettings();
        settings.webRoot = site.root.string();
        server = std::make_unique<TestServer>(Backend::Sqlite, settings);
    }
    httplib::Result Get(const std::string& path, httplib::Headers headers = {}) {
        return server->Client().Get(path.c_str(), headers);
    }
    Site site;
    std::unique_ptr<TestServer> server;
};

TEST_F(WebServing, FilesCarryTheirTypesAndCacheLifetimes) {
    struct Case {
        std::string path, type, cache;
    } cases[] = {
        {"/", "text/html; charset=utf-8", "no-cache"},
        {"/index.html", "text/html; charset=utf-8", "no-cache"},
        {"/wordveil.3f9a0c1d.js", "application/javascript; charset=utf-8", "public, max-age=31536000, immutable"},
        {"/wordveil.3f9a0c1d.wasm", "application/wasm", "public, max-age=31536000, immutable"},
        {"/wordveil.77aa00ff.data", "application/octet-stream", "public, max-age=31536000, immutable"},
        {"/icons/logo.png", "image/png", "no-cache"},
    };
    for (const auto& c : cases) {
        auto res = Get(c.path, {{"Accept-Encoding", "identity"}});
        ASSERT_TRUE(res) << c.path;
        EXPECT_EQ(res->status, 200) << c.path;
        EXPECT_EQ(res->get_header_value("Content-Type"), c.type) << c.path;
        EXPECT_EQ(res->get_header_value("Cache-Control"), c.cache) << c.path;
        EXPECT_EQ(res->get_header_value_count("Cache-Control"), 1u) << c.path;
        EXPECT_EQ(res->get_header_value("X-Content-Type-Options"), "nosniff") << c.path;
        EXPECT_EQ(res->get_header_value("Content-Encoding"), "") << c.path;
    }
    EXPECT_EQ(Get("/")->body, site.page);
    EXPECT_EQ(Get("/wordveil.3f9a0c1d.wasm", {{"Accept-Encoding", "identity"}})->body, site.wasm);
}

TEST_F(WebServing, CompressesOnceAsTheClientAcceptsAndNeverTwice) {
    for (const char* path : {"/", "/wordveil.3f9a0c1d.js", "/wordveil.3f9a0c1d.wasm"}) {
        const std::string original = Get(path, {{"Accept-Encoding", "identity"}})->body;
        for (auto [accept, encoding] : {std::pair{"gzip, deflate, br", "br"}, {"gzip", "gzip"}, {"br;q=0, gzip", "gzip"}}) {
            // The client decompresses what it is sent: a body compressed twice would not come back whole.
            auto res = Get(path, {{"Accept-Encoding", accept}});
            ASSERT_TRUE(res) << path;
            EXPECT_EQ(res->get_header_value("Content-Encoding"), encoding) << path << " " << accept;
            EXPECT_EQ(res->get_header_value_count("Content-Encoding"), 1u) << path << " " << accept;
            EXPECT_EQ(res->get_header_value("Vary"), "Accept-Encoding") << path;
            EXPECT_LT(std::stoul(res->get_header_value("Content-Length")), original.size() / 4) << path << " " << accept;
            EXPECT_EQ(res->body, original) << path << " " << accept;
        }
    }
    // Pictures and packed data go as they are.
    auto png = Get("/icons/logo.png", {{"Accept-Encoding", "gzip, br"}});
    EXPECT_EQ(png->get_header_value("Content-Encoding"), "");
    EXPECT_EQ(png->get_header_value("Vary"), "");
}

TEST_F(WebServing, APrecompressedFileBesideTheOriginalIsSentAsItIs) {
    // A stand-in with a marker, so the test sees which bytes went out.
    const std::string gz = Compression::Gzip(site.script + "// from the .gz file\n");
    site.folder.Write("site/wordveil.3f9a0c1d.js.gz", gz);
    auto res = Get("/wordveil.3f9a0c1d.js", {{"Accept-Encoding", "gzip"}});
    EXPECT_EQ(res->get_header_value("Content-Encoding"), "gzip");
    EXPECT_EQ(res->body, site.script + "// from the .gz file\n");

    // One older than its original is stale and left alone.
    site.folder.Write("site/index.html.gz", Compression::Gzip("stale"));
    fs::last_write_time(site.root / "index.html.gz", fs::last_write_time(site.root / "index.html") - std::chrono::hours(1));
    EXPECT_EQ(Get("/", {{"Accept-Encoding", "gzip"}})->body, site.page);
}

TEST_F(WebServing, ETagsGive304AndHeadAnswersWithoutABody) {
    auto first = Get("/wordveil.3f9a0c1d.wasm", {{"Accept-Encoding", "br"}});
    const std::string etag = first->get_header_value("ETag");
    ASSERT_FALSE(etag.empty());
    EXPECT_NE(etag, Get("/wordveil.3f9a0c1d.wasm", {{"Accept-Encoding", "gzip"}})->get_header_value("ETag"));

    auto again = Get("/wordveil.3f9a0c1d.wasm", {{"Accept-Encoding", "br"}, {"If-None-Match", etag}});
    EXPECT_EQ(again->status, 304);
    EXPECT_EQ(again->body, "");
    EXPECT_EQ(again->get_header_value("ETag"), etag);
    EXPECT_EQ(again->get_header_value("Cache-Control"), "public, max-age=31536000, immutable");
    // The same tag for another form of the file is no match.
    EXPECT_EQ(Get("/wordveil.3f9a0c1d.wasm", {{"Accept-Encoding", "gzip"}, {"If-None-Match", etag}})->status, 200);

    auto head = server->Client().Head("/index.html", {{"Accept-Encoding", "identity"}});
    ASSERT_TRUE(head);
    EXPECT_EQ(head->status, 200);
    EXPECT_EQ(head->body, "");
    EXPECT_EQ(head->get_header_value("Content-Length"), std::to_string(site.page.size()));
    EXPECT_EQ(head->get_header_value("ETag"), Get("/index.html", {{"Accept-Encoding", "identity"}})->get_header_value("ETag"));
    EXPECT_EQ(server->Client().Head("/missing.js")->status, 404);
}

TEST_F(WebServing, AFileRebuiltUnderTheRunningServerIsServedAnew) {
    auto before = Get("/", {{"Accept-Encoding", "br"}});
    site.folder.Write("site/index.html", "<!DOCTYPE html><title>rebuilt</title>");
    fs::last_write_time(site.root / "index.html", fs::last_write_time(site.root / "index.html") + std::chrono::seconds(2));
    auto after = Get("/", {{"Accept-Encoding", "br"}});
    EXPECT_EQ(after->body, "<!DOCTYPE html><title>rebuilt</title>");
    EXPECT_NE(after->get_header_value("ETag"), before->get_header_value("ETag"));
}

TEST_F(WebServing, PathsOutOfTheRootAre404AndTheApiKeepsItsRoutes) {
    for (const char* path : {"/../secret.txt", "/%2e%2e/secret.txt", "/icons/%2E%2E/%2E%2E/secret.txt", "/leak.txt",
                             "/up/secret.txt", "/.env", "/%2eenv", "/missing.js", "/index.html%00.png"}) {
        RawClient raw(server->Port());
        raw.Send(std::string("GET ") + path + " HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
        auto answers = raw.Responses(1);
        ASSERT_EQ(answers.size(), 1u) << path;
        EXPECT_TRUE(answers[0].starts_with("HTTP/1.1 404") || answers[0].starts_with("HTTP/1.1 400")) << path << "\n" << answers[0];
        EXPECT_EQ(answers[0].find("outside the root"), std::string::npos) << path;
        EXPECT_EQ(answers[0].find("hidden"), std::string::npos) << path;
    }
    auto unknown = Get("/v1/nothing");
    EXPECT_EQ(unknown->status, 404);
    EXPECT_NE(unknown->body.find("\"not_found\""), std::string::npos) << unknown->body;
    EXPECT_EQ(Get("/v1/health")->status, 204);
    EXPECT_EQ(Get("/l/AAAAAAAAAAAAAAAAAAAAAA")->status, 404);
    auto config = Get("/v1/config");
    EXPECT_EQ(config->status, 401);  // still the API: the key is asked for
}

TEST_F(WebServing, TheLandingPageOffersTheBrowserGameWithTheSameQuery) {
    const std::string query = "veilword=ajDPGFGN5A70NP7VwxEUzw==&languageWord=tr";
    for (const char* path : {"/askfriend", "/play"}) {
        auto page = Get(std::string(path) + "?" + query);
        ASSERT_EQ(page->status, 200) << path;
        EXPECT_NE(page->body.find("href=\"wordveil:/" + std::string(path) + "?veilword=ajDPGFGN5A70NP7VwxEUzw==&amp;languageWord=tr\""),
                  std::string::npos)
            << page->body;
        EXPECT_NE(page->body.find("href=\"/?veilword=ajDPGFGN5A70NP7VwxEUzw==&amp;languageWord=tr\">Play in the browser</a>"),
                  std::string::npos)
            << page->body;
    }
    // A short link leads there too.
    auto made = server->Client().Post("/v1/links", server->KeyHeaders(),
                                      nlohmann::json{{"long_link", "http://127.0.0.1:7350/askfriend?" + query}}.dump(),
                                      "application/json");
    ASSERT_EQ(made->status, 200) << made->body;
    const std::string shortLink = nlohmann::json::parse(made->body)["short_link"];
    auto follow = Get(shortLink.substr(shortLink.find("/l/")));
    EXPECT_EQ(follow->status, 302);
    EXPECT_EQ(follow->get_header_value("Location"), "http://127.0.0.1:7350/askfriend?" + query);
}

TEST(LandingPage, BothLinksStayInertWhateverTheQueryHolds) {
    for (const std::string query : {"a=\"><script>alert(1)</script>", "x='onmouseover='alert(1)", "u=\xC3\x87\xC4\xB0LEK",
                                    "j=javascript:alert(1)", "%22%3E%3Cb%3E=1", "q=a b\r\nc"}) {
        const std::string web = LandingPage::WebLink(query);
        EXPECT_TRUE(web.starts_with("/?")) << web;
        EXPECT_EQ(web.find_first_of("\"'<> \r\n\x80"), std::string::npos) << web;
        const std::string html = LandingPage::Html(LandingPage::GameLink("askfriend", query), web);
        EXPECT_EQ(html.find("<script>alert"), std::string::npos) << query;
        EXPECT_EQ(html.find("'onmouseover"), std::string::npos) << query;
        EXPECT_EQ(html.find("\"><b"), std::string::npos) << query;
    }
    EXPECT_EQ(LandingPage::WebLink(""), "/");
    EXPECT_EQ(LandingPage::WebLink("u=\xC3\x87"), "/?u=%C3%87");
    // Without the web game the page is the app link alone and opens it unasked;
    // with it, the player picks one of the two.
    const std::string appOnly = LandingPage::Html("wordveil://play");
    EXPECT_EQ(appOnly.find("Play in the browser"), std::string::npos);
    EXPECT_NE(appOnly.find("location.href="), std::string::npos);
    EXPECT_EQ(LandingPage::Html("wordveil://play", "/").find("location.href="), std::string::npos);
}

TEST(WebServingOff, NoWebRootServesNoFiles) {
    TestServer server(Backend::Sqlite);
    auto res = server.Client().Get("/");
    EXPECT_EQ(res->status, 404);
    EXPECT_EQ(server.Client().Get("/askfriend?veilword=x")->body.find("Play in the browser"), std::string::npos);
}

TEST(WebServingOff, TheWebRootComesFromTheSettingOrTheOption) {
    EXPECT_EQ(Settings::Parse(R"({"web_root":"build-web/site"})").webRoot, "build-web/site");
    EXPECT_EQ(Settings::Parse("{}").webRoot, "");
    EXPECT_EQ(Settings::Parse("{}", {"WORDVEIL_WEB_ROOT=/srv/site"}).webRoot, "/srv/site");
    EXPECT_THROW(Settings::Parse(R"({"web_root":7})"), std::runtime_error);
    std::string error;
    auto cl = CommandLine::Parse({"--web-root", "build-web/site"}, error);
    ASSERT_TRUE(cl) << error;
    EXPECT_EQ(cl->webRoot, "build-web/site");
    EXPECT_FALSE(CommandLine::Parse({"--web-root"}, error));
}

}  // namespace
}  // namespace server::test
