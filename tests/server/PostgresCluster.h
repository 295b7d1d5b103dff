#pragma once
#include <string>

namespace server::test {

// A throwaway PostgreSQL cluster made with Debian's initdb/pg_ctl in a temp
// folder, on a random loopback port, started on first use and stopped when
// the test program ends. Run as root it runs as the "postgres" user.
class PostgresCluster {
public:
    static PostgresCluster& Instance();
    // Stops the cluster if one was started (at the end of the program).
    static void StopIfStarted();

    bool Available() const { return available_; }
    // Why the cluster could not be started (for GTEST_SKIP).
    const std::string& Reason() const { return reason_; }
    // A fresh, empty database; answers its connection address.
    std::string CreateDatabase();
    void Stop();

private:
    PostgresCluster();
    bool Run(const std::string& command);
    void StartWatchdog();

    bool available_ = false;
    std::string reason_;
    std::string bin_;
    std::string dir_;
    std::string asUser_;
    int port_ = 0;
    int databases_ = 0;
    int watchdogPipe_ = -1;
    int watchdogPid_ = -1;
    static PostgresCluster* instance_;
};

}  // namespace server::test
