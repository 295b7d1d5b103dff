// Settings files and the command line.
#include "server/src/CommandLine.h"
#include "server/src/Settings.h"

#include <gtest/gtest.h>

#include <fstream>

namespace server {
namespace {

TEST(Settings, ExampleFileLoadsWithTheLocalServerKey) {
    Settings s = Settings::Load(std::string(WORDVEIL_SOURCE_DIR) + "/server/settings.example.json");
    EXPECT_EQ(s.serverKey, "mxpqrnbtwz");
    EXPECT_EQ(s.config.at("LeaderboardStartLevel"), "10");
    EXPECT_EQ(s.geoCountryHeader, "X-Geo-Country");
    EXPECT_EQ(s.signInLimit.perMinute, 30);
}

TEST(Settings, ValuesBecomeTextsAndAbsentKeysKeepDefaults) {
    Settings s = Settings::Parse(R"({"config":{"caps":60,"name":"x","flag":true},"link_domain":"https://l.test/"})");
    EXPECT_EQ(s.config.at("caps"), "60");
    EXPECT_EQ(s.config.at("name"), "x");
    EXPECT_EQ(s.config.at("flag"), "true");
    EXPECT_EQ(s.linkDomain, "https://l.test");
    EXPECT_EQ(s.serverKey, "defaultkey");
    EXPECT_EQ(s.authTokenSeconds, 7200);
}

TEST(Settings, BadFilesNameTheProblem) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"[]", "not a JSON object"},
        {R"({"server_key":""})", "server_key"},
        {R"({"server_key":7})", "server_key"},
        {R"({"rate_limits":{"sign_in":{"per_minute":-1}}})", "sign_in.per_minute"},
        {R"({"auth_token_seconds":0})", "auth_token_seconds"},
        {R"({"sqlite_synchronous":"OFF"})", "sqlite_synchronous"},
        {R"({"allowed_link_hosts":"a.test"})", "allowed_link_hosts"},
    };
    for (const auto& [text, mention] : cases) {
        try {
            Settings::Parse(text);
            ADD_FAILURE() << "accepted " << text;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(mention), std::string::npos) << e.what();
        }
    }
    EXPECT_THROW(Settings::Load("/nonexistent/settings.json"), std::runtime_error);
}

// An empty list of link hosts makes the link service an open redirector
// (the server key ships in the game): served only when a setting says so.
TEST(Settings, AnEmptyListOfLinkHostsIsServedOnlyWhenASettingSaysSo) {
    EXPECT_NO_THROW(Settings::Load(std::string(WORDVEIL_SOURCE_DIR) + "/server/settings.example.json").RequireSafeToServe());
    const std::vector<std::pair<std::string, bool>> cases = {
        {"{}", false},
        {R"({"allowed_link_hosts":[]})", false},
        {R"({"allowed_link_hosts":[],"allow_any_link_host":false})", false},
        {R"({"allowed_link_hosts":[],"allow_any_link_host":true})", true},
        {R"({"allowed_link_hosts":["play.example.test"]})", true},
    };
    for (const auto& [text, safe] : cases) {
        try {
            Settings::Parse(text).RequireSafeToServe();
            EXPECT_TRUE(safe) << text;
        } catch (const std::runtime_error& e) {
            EXPECT_FALSE(safe) << text;
            EXPECT_NE(std::string(e.what()).find("allow_any_link_host"), std::string::npos) << e.what();
        }
    }
}

TEST(CommandLine, ParsesEveryOptionAndRefusesBadValues) {
    std::string error;
    auto cl = CommandLine::Parse({"--listen", "0.0.0.0:8080", "--db", "postgresql://db/wv", "--settings", "s.json",
                                  "--threads", "2", "--data-dir", "/d"},
                                 error);
    ASSERT_TRUE(cl) << error;
    EXPECT_EQ(cl->host, "0.0.0.0");
    EXPECT_EQ(cl->port, 8080);
    EXPECT_EQ(cl->db, "postgresql://db/wv");
    EXPECT_EQ(cl->settingsPath, "s.json");
    EXPECT_EQ(cl->threads, 2);
    EXPECT_EQ(cl->dataDir, "/d");
    auto v6 = CommandLine::Parse({"--listen", "[::1]:7350"}, error);
    ASSERT_TRUE(v6);
    EXPECT_EQ(v6->host, "::1");

    for (std::vector<std::string> bad : std::vector<std::vector<std::string>>{
             {"--listen", "7350"}, {"--listen", "h:0"}, {"--listen", "h:70000"}, {"--threads", "0"}, {"--db"}, {"--bogus"}})
        EXPECT_FALSE(CommandLine::Parse(bad, error)) << bad[0];
    EXPECT_TRUE(CommandLine::Parse({"--help"}, error)->help);
    for (std::string option : {"--listen", "--db", "--settings", "--threads", "--data-dir"})
        EXPECT_NE(CommandLine::Usage().find(option), std::string::npos) << option;
}

}  // namespace
}  // namespace server

namespace server {
namespace {

// Options beat variables, variables beat the file, the file beats the defaults.
TEST(SettingsPrecedence, OptionsThenVariablesThenTheFileThenDefaults) {
    const std::vector<std::string> env = {
        "WORDVEIL_SERVER_KEY=from-env", "WORDVEIL_ACCESS_LOG=false", "WORDVEIL_SCORE_LIMITS={\"max_lifetime_step\":7}",
        "WORDVEIL_LISTEN=0.0.0.0:9000",  "WORDVEIL_THREADS=3",        "WORDVEIL_DB=sqlite:/env.db",
        "OTHER_SERVER_KEY=ignored"};
    Settings s = Settings::Parse(R"({"server_key":"from-file","link_domain":"https://file.test","access_log":true})", env);
    EXPECT_EQ(s.serverKey, "from-env");
    EXPECT_FALSE(s.accessLog);
    EXPECT_EQ(s.maxLifetimeStep, 7);
    EXPECT_EQ(s.linkDomain, "https://file.test");  // only in the file
    EXPECT_EQ(s.authTokenSeconds, 7200);          // nowhere: the default
    EXPECT_THROW(Settings::Parse("{}", {"WORDVEIL_AUTH_TOKEN_SECONDS=soon"}), std::runtime_error);

    std::string error;
    auto cl = CommandLine::Parse({"--threads", "5"}, env, error);
    ASSERT_TRUE(cl) << error;
    EXPECT_EQ(cl->threads, 5);  // the option wins
    EXPECT_EQ(cl->host, "0.0.0.0");
    EXPECT_EQ(cl->port, 9000);
    EXPECT_EQ(cl->db, "sqlite:/env.db");
    EXPECT_FALSE(CommandLine::Parse({}, {"WORDVEIL_THREADS=many"}, error));

    auto backup = CommandLine::Parse({"backup", "/tmp/copy.db", "--data-dir", "/d"}, error);
    ASSERT_TRUE(backup) << error;
    EXPECT_EQ(backup->backupFile, "/tmp/copy.db");
    EXPECT_EQ(backup->dataDir, "/d");
    EXPECT_FALSE(CommandLine::Parse({"backup"}, error));
}

}  // namespace
}  // namespace server
