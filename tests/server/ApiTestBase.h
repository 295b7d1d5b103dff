/*
 * Gives HTTP test suites a new server for each test and backend: SetUp builds it from
 * MakeSettings, the test talks to it, and Json and ErrorCode turn its answers into values to
 * compare.
 */
#pragma once
#include "tests/server/PostgresCluster.h"
#include "tests/server/TestServer.h"

#include <gtest/gtest.h>

namespace server::test {

// Runs each test against SQLite and, when a throwaway cluster can be
// started, against PostgreSQL.
class ApiTest : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override {
        // GTEST_SKIP returns from SetUp and the test body does not run, so nothing uses the server
        // pointer, which is still null.
        if (GetParam() == Backend::Postgres && !PostgresCluster::Instance().Available())
            GTEST_SKIP() << "PostgreSQL cluster unavailable: " << PostgresCluster::Instance().Reason();
        server = std::make_unique<TestServer>(GetParam(), MakeSettings());
    }
    // Called from SetUp, not from a constructor, so a derived suite's override takes effect.
    virtual Settings MakeSettings() { return TestServer::DefaultSettings(); }

    nlohmann::json Json(const httplib::Result& res) {
        if (!res) return {};
        // The false turns exceptions off: a malformed body becomes null and fails the test's own
        // checks.
        auto j = nlohmann::json::parse(res->body, nullptr, false);
        return j.is_discarded() ? nlohmann::json() : j;
    }
    // The error code of a non-2xx answer, checking the error object's shape.
    std::string ErrorCode(const httplib::Result& res) {
        auto j = Json(res);
        EXPECT_TRUE(j.contains("error") && j["error"].contains("code") && j["error"].contains("message"))
            << (res ? res->body : "no answer");
        return j.contains("error") ? j["error"].value("code", "") : "";
    }

    std::unique_ptr<TestServer> server;
};

inline std::string BackendName(const ::testing::TestParamInfo<Backend>& info) {
    return info.param == Backend::Sqlite ? "Sqlite" : "Postgres";
}

// TEST_P alone runs nothing; this line makes each test of the suite run once per backend, with
// BackendName as the suffix.
#define WV_INSTANTIATE_BACKENDS(Suite) \
    INSTANTIATE_TEST_SUITE_P(Backends, Suite, ::testing::Values(Backend::Sqlite, Backend::Postgres), BackendName)

}  // namespace server::test
