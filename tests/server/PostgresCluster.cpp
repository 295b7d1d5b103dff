#include "tests/server/PostgresCluster.h"

#include <gtest/gtest.h>
#include <libpq-fe.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <pwd.h>

namespace server::test {
namespace {
int FreePort() {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    socklen_t len = sizeof addr;
    int port = 0;
    if (bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 &&
        getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) == 0)
        port = ntohs(addr.sin_port);
    close(fd);
    return port;
}

std::string FindBinDir() {
    if (const char* env = std::getenv("WORDVEIL_PG_BIN"); env && *env) return env;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/usr/lib/postgresql", ec))
        if (std::filesystem::exists(entry.path() / "bin/initdb")) return (entry.path() / "bin").string();
    return {};
}

// Stops the cluster when the test program ends, also when run by ctest one
// test at a time.
class ClusterEnvironment : public ::testing::Environment {
public:
    void TearDown() override { PostgresCluster::StopIfStarted(); }
};
[[maybe_unused]] auto* const registered = ::testing::AddGlobalTestEnvironment(new ClusterEnvironment);
}  // namespace

PostgresCluster* PostgresCluster::instance_ = nullptr;

PostgresCluster& PostgresCluster::Instance() {
    if (!instance_) instance_ = new PostgresCluster();
    return *instance_;
}

void PostgresCluster::StopIfStarted() {
    if (instance_) instance_->Stop();
}

bool PostgresCluster::Run(const std::string& command) {
    std::string full = asUser_.empty() ? command : "runuser -u " + asUser_ + " -- " + command;
    return std::system((full + " >/dev/null 2>&1").c_str()) == 0;
}

PostgresCluster::PostgresCluster() {
    if (const char* off = std::getenv("WORDVEIL_NO_POSTGRES"); off && *off) {
        reason_ = "WORDVEIL_NO_POSTGRES is set";
        return;
    }
    bin_ = FindBinDir();
    if (bin_.empty()) {
        reason_ = "PostgreSQL server binaries not found under /usr/lib/postgresql (install postgresql)";
        return;
    }
    char pattern[] = "/tmp/wordveil-pg-XXXXXX";
    if (!mkdtemp(pattern)) {
        reason_ = "cannot make a temp folder for the cluster";
        return;
    }
    dir_ = pattern;
    if (geteuid() == 0) {
        passwd* pw = getpwnam("postgres");
        if (!pw || chown(dir_.c_str(), pw->pw_uid, pw->pw_gid) != 0) {
            reason_ = "running as root but there is no usable postgres user";
            return;
        }
        asUser_ = "postgres";
    }
    port_ = FreePort();
    if (!Run(bin_ + "/initdb -D " + dir_ + "/data -A trust -U postgres -E UTF8 --no-sync --no-instructions")) {
        reason_ = "initdb failed in " + dir_;
        return;
    }
    std::string options = "-p " + std::to_string(port_) + " -k " + dir_ +
                          " -c listen_addresses=127.0.0.1 -c fsync=off -c full_page_writes=off -c max_connections=200";
    if (!Run(bin_ + "/pg_ctl -D " + dir_ + "/data -l " + dir_ + "/log -w -t 30 -o '" + options + "' start")) {
        reason_ = "pg_ctl start failed (see " + dir_ + "/log)";
        return;
    }
    available_ = true;
    StartWatchdog();
}

// If the test program dies without its tear-down (a crash, a ctest time-out
// kill), a watchdog child notices the closed pipe and stops the cluster.
void PostgresCluster::StartWatchdog() {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return;
    pid_t pid = fork();
    if (pid < 0) {
        close(fds[0]);
        close(fds[1]);
        return;
    }
    if (pid == 0) {
        close(fds[1]);
        char byte;
        while (read(fds[0], &byte, 1) > 0) {
        }
        std::string stop = bin_ + "/pg_ctl -D " + dir_ + "/data -m immediate -w stop >/dev/null 2>&1";
        if (!asUser_.empty()) stop = "runuser -u " + asUser_ + " -- " + stop;
        [[maybe_unused]] int stopped = std::system(stop.c_str());
        [[maybe_unused]] int removed = std::system(("rm -rf " + dir_).c_str());
        _exit(0);
    }
    close(fds[0]);
    watchdogPipe_ = fds[1];
    watchdogPid_ = pid;
}

std::string PostgresCluster::CreateDatabase() {
    std::string name = "wv_test_" + std::to_string(getpid()) + "_" + std::to_string(++databases_);
    std::string admin = "postgresql://postgres@127.0.0.1:" + std::to_string(port_) + "/postgres";
    PGconn* conn = PQconnectdb(admin.c_str());
    if (PQstatus(conn) == CONNECTION_OK) PQclear(PQexec(conn, ("CREATE DATABASE " + name).c_str()));
    PQfinish(conn);
    return "postgresql://postgres@127.0.0.1:" + std::to_string(port_) + "/" + name;
}

void PostgresCluster::Stop() {
    if (available_) Run(bin_ + "/pg_ctl -D " + dir_ + "/data -m immediate -w stop");
    available_ = false;
    if (watchdogPid_ > 0) {
        close(watchdogPipe_);  // the watchdog finds the cluster already stopped
        waitpid(watchdogPid_, nullptr, 0);
        watchdogPid_ = -1;
    }
    if (!dir_.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
        dir_.clear();
    }
}

}  // namespace server::test
