// The country of a caller from the country database when no proxy header says it.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "server/src/GeoIpCountryDatabase.h"
#include "tests/server/TestServer.h"

namespace server::test {
namespace {

// The test needs this file on the machine and fails, rather than skips, without it.
constexpr const char* kDatabase = "/usr/share/GeoIP/GeoIP.dat";

TEST(GeoDatabase, TheClientAddressGivesItsCountryAndTheProxyHeaderStillWins) {
    ASSERT_TRUE(std::filesystem::exists(kDatabase)) << "scripts/setup installs geoip-database";
    Settings s = TestServer::DefaultSettings();
    s.geoCountryDatabase = kDatabase;
    // The test client connects from the local machine, so the address to look up has to come from
    // a header.
    s.clientAddressHeader = "X-Forwarded-For";
    TestServer server(Backend::Sqlite, s);

    struct Case {
        std::string forwardedFor, proxyCountry;
        int status;
        std::string country;
    };
    // Covers IPv4 and IPv6 look-ups. In the fourth case the address alone would give TR, but the
    // proxy's "de" wins and comes back in upper case. A private address and a text that is no
    // address have no country, so the answer is 503 and not a guess.
    for (const Case& c : {Case{"195.175.39.39", "", 200, "TR"}, Case{"81.2.69.160", "", 200, "GB"},
                          Case{"2001:4860:4860::8888", "", 200, "US"}, Case{"195.175.39.39", "de", 200, "DE"},
                          Case{"10.0.0.1", "", 503, ""}, Case{"not-an-address", "", 503, ""}}) {
        auto headers = server.KeyHeaders();
        headers.emplace("X-Forwarded-For", c.forwardedFor);
        // An empty proxyCountry means the header is left out altogether, not sent with an empty
        // value.
        if (!c.proxyCountry.empty()) headers.emplace("X-Test-Country", c.proxyCountry);
        auto res = server.Client().Get("/v1/geo", headers);
        ASSERT_TRUE(res) << c.forwardedFor;
        EXPECT_EQ(res->status, c.status) << c.forwardedFor;
        if (c.status == 200) {
            auto body = nlohmann::json::parse(res->body);
            EXPECT_EQ(body["country"], c.country) << c.forwardedFor;
            EXPECT_EQ(body["region"], "") << "the database knows countries only";
        }
    }
}

TEST(GeoDatabase, AMissingFileOpensNothing) {
    // Open reports failure by a null pointer and does not throw, so a caller has to test the
    // result.
    EXPECT_EQ(GeoIpCountryDatabase::Open("/nonexistent/GeoIP.dat"), nullptr);
    EXPECT_EQ(GeoIpCountryDatabase::Open(""), nullptr);
}

}  // namespace
}  // namespace server::test
