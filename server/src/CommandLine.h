#pragma once
#include <optional>
#include <string>
#include <vector>

namespace server {

// wordveil-server's options.
class CommandLine {
public:
    std::string host = "127.0.0.1";
    int port = 7350;
    std::string db;  // empty: sqlite:<dataDir>/wordveil-server.db
    std::string dataDir;
    std::string settingsPath;
    std::string webRoot;  // --web-root: takes the place of the web_root setting
    int threads = 0;  // 0: one per processor, 2 to 4
    int workers = 0;  // 0: twice the threads, at least 8
    bool help = false;
    std::string backupFile;  // "backup FILE": copy the SQLite store there and exit

    // Nothing (and `error` set) for an unknown option or a bad value.
    static std::optional<CommandLine> Parse(const std::vector<std::string>& args, std::string& error);
    // The same, with WORDVEIL_LISTEN, WORDVEIL_DB, WORDVEIL_DATA_DIR,
    // WORDVEIL_SETTINGS, WORDVEIL_THREADS and WORDVEIL_WORKERS of
    // `environment` ("NAME=value" entries) standing in for absent options:
    // an option on the command line wins over its variable.
    static std::optional<CommandLine> Parse(const std::vector<std::string>& args,
                                            const std::vector<std::string>& environment, std::string& error);
    static std::string Usage();
};

}  // namespace server
