// Links, remote configuration, events, attribution, geolocation and health.
#include "tests/server/ApiTestBase.h"

namespace server::test {
namespace {

class ServiceApi : public ApiTest {
protected:
    httplib::Result Post(const std::string& path, const nlohmann::json& body) {
        return server->Client().Post(path.c_str(), server->KeyHeaders(), body.dump(), "application/json");
    }
};

TEST_P(ServiceApi, ShortLinkRedirectsToItsLongLinkAndUnknownCodesAre404) {
    const std::string longLink = "https://play.example.test/askfriend?veilword=ab+c/d==&languageWord=tr";
    auto made = Post("/v1/links", {{"long_link", longLink}, {"params", {{"title", "Wordveil"}}}});
    ASSERT_TRUE(made);
    ASSERT_EQ(made->status, 200) << made->body;
    std::string shortLink = Json(made)["short_link"];
    EXPECT_EQ(Json(made)["warnings"], nlohmann::json::array());
    const std::string prefix = "https://links.example.test/l/";
    ASSERT_TRUE(shortLink.starts_with(prefix)) << shortLink;
    std::string code = shortLink.substr(prefix.size());
    EXPECT_GE(code.size(), 17u);

    auto follow = server->Client().Get(("/l/" + code).c_str());  // browsers send no key
    ASSERT_TRUE(follow);
    EXPECT_EQ(follow->status, 302);
    EXPECT_EQ(follow->get_header_value("Location"), longLink);

    auto other = Post("/v1/links", {{"long_link", longLink}});
    EXPECT_NE(Json(other)["short_link"], shortLink);

    for (std::string bad : {"/l/AAAAAAAAAAAAAAAAAAAAAA", "/l/short"}) {
        auto missing = server->Client().Get(bad.c_str());
        ASSERT_TRUE(missing);
        EXPECT_EQ(missing->status, 404) << bad;
        EXPECT_EQ(ErrorCode(missing), "not_found");
    }
}

TEST_P(ServiceApi, LinksOnlyToHttpAddresses) {
    for (std::string bad : {"javascript:alert(1)", "ftp://x.test/", "https://x.test/a b", "https://user@x.test/",
                            "https://x.test/\r\nSet-Cookie: a=b"}) {
        auto res = Post("/v1/links", {{"long_link", bad}});
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, 400) << bad;
    }
}

TEST_P(ServiceApi, ConfigAnswersTheConfiguredValuesAsTexts) {
    auto res = server->Client().Get("/v1/config", server->KeyHeaders());
    ASSERT_TRUE(res);
    ASSERT_EQ(res->status, 200);
    EXPECT_EQ(Json(res), nlohmann::json::parse(R"({"values":{"LeaderboardStartLevel":"10","caps":"60"}})"));
}

TEST_P(ServiceApi, EventsAreTakenUpTo500PerCall) {
    auto events = [](size_t n) {
        nlohmann::json list = nlohmann::json::array();
        for (size_t i = 0; i < n; ++i)
            list.push_back({{"name", "c_en_level" + std::to_string(i)}, {"params", {{"k", i}}}, {"time", "2024-05-08T12:00:00Z"}});
        return nlohmann::json{{"install_id", "install-1"}, {"events", list}};
    };
    auto ok = Post("/v1/events", events(500));
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->status, 204) << ok->body;
    EXPECT_TRUE(ok->body.empty());
    auto tooMany = Post("/v1/events", events(501));
    ASSERT_TRUE(tooMany);
    EXPECT_EQ(tooMany->status, 400);
    EXPECT_EQ(ErrorCode(tooMany), "bad_request");
    auto noName = Post("/v1/events", {{"install_id", "i"}, {"events", {{{"params", nlohmann::json::object()}}}}});
    EXPECT_EQ(noName->status, 400);

    auto attribution = Post("/v1/attribution", {{"install_id", "install-1"}, {"token", "attr-token"}});
    EXPECT_EQ(attribution->status, 204);
    EXPECT_EQ(Post("/v1/attribution", {{"install_id", "install-1"}})->status, 400);
}

TEST_P(ServiceApi, GeoComesFromTheTrustedProxyHeadersAnd503WhenUnknown) {
    auto headers = server->KeyHeaders();
    headers.emplace("X-Test-Country", "tr");
    headers.emplace("X-Test-Region", "Istanbul");
    auto known = server->Client().Get("/v1/geo", headers);
    ASSERT_TRUE(known);
    ASSERT_EQ(known->status, 200);
    EXPECT_EQ(Json(known), nlohmann::json::parse(R"({"country":"TR","region":"Istanbul"})"));

    for (std::string country : {"", "XX", "TUR", "1a"}) {
        auto h = server->KeyHeaders();
        if (!country.empty()) h.emplace("X-Test-Country", country);
        auto unknown = server->Client().Get("/v1/geo", h);
        ASSERT_TRUE(unknown);
        EXPECT_EQ(unknown->status, 503) << country;
        EXPECT_EQ(ErrorCode(unknown), "unavailable");
    }
}

TEST_P(ServiceApi, HealthIs204WithoutAnyKey) {
    auto res = server->Client().Get("/v1/health");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 204);
}

WV_INSTANTIATE_BACKENDS(ServiceApi);

}  // namespace
}  // namespace server::test
