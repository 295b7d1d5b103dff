#pragma once
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/platform/TempDir.h"

namespace testing_support {

// The real backend server (build/server/src/wordveil-server) on a free
// loopback port with a throwaway SQLite file. Stopped, and waited for, when
// this object goes away.
class BackendServerProcess {
public:
    static constexpr const char* kServerKey = "backend-test-key-7";

    ~BackendServerProcess() { Stop(); }

    // The server binary beside this test's build folder, or $WORDVEIL_SERVER_BIN.
    static std::filesystem::path Binary() {
        if (const char* env = std::getenv("WORDVEIL_SERVER_BIN"); env && *env) return env;
        std::error_code ec;
        const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
        if (ec) return {};
        return self.parent_path().parent_path() / "server" / "src" / "wordveil-server";
    }

    // Starts the server and waits until its probe answers; on failure `error`
    // says why. `settings` go into the server's settings file beside its key.
    // A second start after Stop() keeps the port and the database.
    bool Start(nlohmann::json settings = nlohmann::json::object()) {
        const auto binary = Binary();
        if (binary.empty() || access(binary.c_str(), X_OK) != 0) {
            error = "server binary not built: " + binary.string() + " (build the wordveil-server target)";
            return false;
        }
        if (port == 0) port = FreePort();
        if (port == 0) {
            error = "no free loopback port";
            return false;
        }
        settings["server_key"] = kServerKey;
        settings["link_domain"] = "http://127.0.0.1:" + std::to_string(port);
        // The server refuses to start with no link hosts unless told it may link anywhere.
        if (!settings.contains("allowed_link_hosts")) settings["allow_any_link_host"] = true;
        const auto settingsFile = dir.Write("server-settings.json", settings.dump());
        const std::vector<std::string> args = {binary.string(),
                                               "--listen", "127.0.0.1:" + std::to_string(port),
                                               "--db", "sqlite:" + (dir / "server.db").string(),
                                               "--data-dir", dir.path().string(),
                                               "--settings", settingsFile.string(),
                                               "--threads", "2"};
        logFile = dir / "server.log";
        // Everything the child needs is made before fork: it only opens, dups and execs.
        std::vector<char*> argv;
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        const std::string logPath = logFile.string();
        pid = fork();
        if (pid == 0) {
            const int fd = open(logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            if (fd >= 0) {
                dup2(fd, 1);
                dup2(fd, 2);
            }
            execv(argv[0], argv.data());
            _exit(127);
        }
        if (pid < 0) {
            error = "fork failed";
            return false;
        }
        httplib::Client client("127.0.0.1", port);
        client.set_connection_timeout(0, 200'000);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
        while (std::chrono::steady_clock::now() < deadline) {
            int status = 0;
            if (waitpid(pid, &status, WNOHANG) == pid) {
                pid = -1;
                error = "server exited at start: " + Log();
                return false;
            }
            if (auto answer = client.Get("/v1/health"); answer && answer->status == 204) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        error = "server did not answer its probe within 15 s: " + Log();
        Stop();
        return false;
    }

    // SIGTERM, then SIGKILL after 5 s; true when the process is gone.
    bool Stop() {
        if (pid <= 0) return true;
        kill(pid, SIGTERM);
        for (int i = 0; i < 100; ++i) {
            if (waitpid(pid, nullptr, WNOHANG) == pid) {
                pid = -1;
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        pid = -1;
        return true;
    }

    // The game's deployment settings pointing at this server.
    nlohmann::json GameSettings() const {
        return {{"serverType", "local"},
                {"servers",
                 {{"local", {{"scheme", "http"}, {"host", "127.0.0.1"}, {"port", port}, {"serverKey", kServerKey}}}}}};
    }

    bool Running() const { return pid > 0 && kill(pid, 0) == 0; }

    std::string Log() const {
        std::ifstream in(logFile);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    TempDir dir;
    int port = 0;
    pid_t pid = -1;
    std::filesystem::path logFile;
    std::string error;

private:
    static int FreePort() {
        const int fd = socket(AF_INET, SOCK_STREAM, 0);
        if (fd < 0) return 0;
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        int port = 0;
        if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
            getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
            port = ntohs(address.sin_port);
        close(fd);
        return port;
    }
};

}  // namespace testing_support
