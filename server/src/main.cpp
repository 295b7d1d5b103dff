// wordveil-server: the game's backend. See --help and server/README.md.
#include "server/src/CommandLine.h"
#include "server/src/GameServer.h"
#include "server/src/PrivateDirectories.h"
#include "server/src/ServerLog.h"
#include "server/src/SqliteBackup.h"
#include "server/src/StorageError.h"
#include "server/src/SystemClock.h"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <pthread.h>
#include <thread>

extern char** environ;

using namespace server;

namespace {
std::string DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/wordveil-server";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/wordveil-server";
    return "wordveil-server-data";
}

Settings LoadSettings(const std::string& path, const std::vector<std::string>& environment) {
    if (!path.empty()) return Settings::Load(path, environment);
#ifdef WORDVEIL_SOURCE_DIR
    std::string example = std::string(WORDVEIL_SOURCE_DIR) + "/server/settings.example.json";
    if (std::filesystem::exists(example)) return Settings::Load(example, environment);
#endif
    ServerLog::Warning("no settings file; using built-in defaults");
    return Settings::Parse("{}", environment);
}

std::vector<std::string> Environment() {
    std::vector<std::string> out;
    for (char** e = environ; e && *e; ++e)
        if (std::strncmp(*e, "WORDVEIL_", 9) == 0) out.emplace_back(*e);
    return out;
}

std::string SqliteUrl(const CommandLine& cl) {
    if (!cl.db.empty()) return cl.db;
    std::string dir = cl.dataDir.empty() ? DefaultDataDir() : cl.dataDir;
    return "sqlite:" + dir + "/wordveil-server.db";
}

int Backup(const CommandLine& cl) {
    std::string url = SqliteUrl(cl);
    if (!url.starts_with("sqlite:")) {
        std::fprintf(stderr, "wordveil-server: backup copies a SQLite store; back PostgreSQL up with pg_dump\n");
        return 2;
    }
    try {
        SqliteBackup::Copy(url.substr(7), cl.backupFile);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "wordveil-server: %s\n", e.what());
        return 1;
    }
    std::printf("backup of %s written to %s\n", url.substr(7).c_str(), cl.backupFile.c_str());
    return 0;
}

std::string DescribeDb(const std::string& url) {
    // A PostgreSQL address may carry a password: name only the kind.
    return url.starts_with("sqlite:") ? url : "PostgreSQL";
}
}  // namespace

int main(int argc, char** argv) {
    std::string error;
    const std::vector<std::string> environment = Environment();
    auto cl = CommandLine::Parse(std::vector<std::string>(argv + 1, argv + argc), environment, error);
    if (!cl) {
        std::fprintf(stderr, "wordveil-server: %s\n\n%s", error.c_str(), CommandLine::Usage().c_str());
        return 2;
    }
    if (cl->help) {
        std::cout << CommandLine::Usage();
        return 0;
    }
    if (!cl->backupFile.empty()) return Backup(*cl);
    std::signal(SIGPIPE, SIG_IGN);
    // SIGINT/SIGTERM are taken by one waiting thread, which stops the server.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    try {
        Settings settings = LoadSettings(cl->settingsPath, environment);
        if (!cl->webRoot.empty()) settings.webRoot = cl->webRoot;
        settings.RequireSafeToServe();
        std::string db = cl->db;
        if (db.empty()) {
            std::string dir = cl->dataDir.empty() ? DefaultDataDir() : cl->dataDir;
            PrivateDirectories::Create(dir);
            db = "sqlite:" + dir + "/wordveil-server.db";
        }
        int threads = cl->threads;
        if (threads == 0) threads = std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 2, 4);
        int workers = cl->workers > 0 ? cl->workers : GameServer::DefaultWorkers(threads);
        StorageOptions options;
        options.sqliteSynchronous = settings.sqliteSynchronous;
        options.poolSize = static_cast<size_t>(workers);
        options.pgCommitters = static_cast<int>(settings.postgresCommitters);
        auto storage = Storage::Open(db, options);
        ServerLog::Info("database " + DescribeDb(db) + " ready, " + std::to_string(threads) + " threads, " +
                        std::to_string(workers) + " workers");
        auto server = std::make_unique<GameServer>(std::move(settings), std::move(storage), SystemClock::Instance(),
                                                   threads, workers);
        GameServer* running = server.get();
        std::thread stopper([running, stopSignals] {
            int sig = 0;
            sigwait(&stopSignals, &sig);
            ServerLog::Info("stopping");
            running->Stop();
        });
        stopper.detach();
        bool served = server->Run(cl->host, cl->port);
        // Answers in flight went out while the loops drained; the storage
        // commits what it still holds as it closes.
        server.reset();
        if (!served) return 1;
        ServerLog::Info("stopped");
        return 0;
    } catch (const std::exception& e) {
        ServerLog::Error(std::string("cannot start: ") + e.what());
        return 1;
    }
}
