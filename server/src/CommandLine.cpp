#include "server/src/CommandLine.h"

#include "server/src/Validation.h"

namespace server {

std::optional<CommandLine> CommandLine::Parse(const std::vector<std::string>& args, std::string& error) {
    return Parse(args, {}, error);
}

std::optional<CommandLine> CommandLine::Parse(const std::vector<std::string>& given,
                                              const std::vector<std::string>& environment, std::string& error) {
    CommandLine cl;
    std::vector<std::string> args;
    size_t first = 0;
    if (!given.empty() && given[0] == "backup") {
        if (given.size() < 2 || given[1].starts_with("--")) {
            error = "backup needs the FILE to write";
            return std::nullopt;
        }
        cl.backupFile = given[1];
        first = 2;
    }
    // Variables first, as if given before the options, which then win.
    static const std::vector<std::pair<std::string, std::string>> variables = {
        {"WORDVEIL_LISTEN=", "--listen"}, {"WORDVEIL_DB=", "--db"},           {"WORDVEIL_DATA_DIR=", "--data-dir"},
        {"WORDVEIL_SETTINGS=", "--settings"}, {"WORDVEIL_THREADS=", "--threads"}, {"WORDVEIL_WORKERS=", "--workers"}};
    for (const auto& entry : environment)
        for (const auto& [prefix, option] : variables)
            if (entry.starts_with(prefix) && entry.size() > prefix.size()) {
                args.push_back(option);
                args.push_back(entry.substr(prefix.size()));
            }
    args.insert(args.end(), given.begin() + static_cast<std::ptrdiff_t>(first), given.end());
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h") {
            cl.help = true;
            continue;
        }
        if (a != "--listen" && a != "--db" && a != "--settings" && a != "--threads" && a != "--data-dir" &&
            a != "--workers" && a != "--web-root") {
            error = "unknown option " + a;
            return std::nullopt;
        }
        if (i + 1 >= args.size()) {
            error = a + " needs a value";
            return std::nullopt;
        }
        const std::string& v = args[++i];
        if (a == "--listen") {
            size_t colon = v.rfind(':');
            auto port = colon == std::string::npos ? std::nullopt : Validation::ParseInteger(v.substr(colon + 1), 1, 65535);
            if (!port || colon == 0) {
                error = "--listen needs HOST:PORT";
                return std::nullopt;
            }
            cl.host = v.substr(0, colon);
            if (cl.host.size() > 2 && cl.host.front() == '[' && cl.host.back() == ']')
                cl.host = cl.host.substr(1, cl.host.size() - 2);
            cl.port = static_cast<int>(*port);
        } else if (a == "--threads" || a == "--workers") {
            auto n = Validation::ParseInteger(v, 1, 1024);
            if (!n) {
                error = a + " needs a number from 1 to 1024";
                return std::nullopt;
            }
            (a == "--threads" ? cl.threads : cl.workers) = static_cast<int>(*n);
        } else if (a == "--db") {
            cl.db = v;
        } else if (a == "--settings") {
            cl.settingsPath = v;
        } else if (a == "--web-root") {
            cl.webRoot = v;
        } else {
            cl.dataDir = v;
        }
    }
    return cl;
}

std::string CommandLine::Usage() {
    return R"(wordveil-server: the Wordveil game backend (HTTP + JSON API).

Usage: wordveil-server [options]
       wordveil-server backup FILE [--db sqlite:PATH | --data-dir DIR]

  --listen HOST:PORT   address to serve on (default 127.0.0.1:7350)
  --db URL             sqlite:PATH (the default, a file in the data directory:
                       sqlite:<data-dir>/wordveil-server.db) or
                       postgresql://USER@HOST:PORT/DBNAME for several instances
                       sharing one database. Put a PostgreSQL password in
                       ~/.pgpass or PGPASSWORD rather than in the URL.
  --data-dir DIR       where the SQLite file lives (default
                       $XDG_DATA_HOME/wordveil-server, else
                       ~/.local/share/wordveil-server)
  --settings FILE      JSON settings (default: server/settings.example.json of
                       the source tree when present, else built-in defaults):
                         server_key             key clients send as HTTP Basic user
                         link_domain            short links are <link_domain>/l/<code>
                         allowed_link_hosts     hosts short links may point to
                         config                 remote configuration values
                         geo.country_header,    header names the trusted proxy
                         geo.region_header      sets for the caller's location
                         client_address_header  header holding the client address
                                                (only behind a proxy that sets it)
                         rate_limits.sign_in, rate_limits.username_change
                                                {"per_minute": N, "burst": M}
                         auth_token_seconds, refresh_token_seconds
                         sqlite_synchronous     "FULL" (default) or "NORMAL"
  --threads N          event-loop threads, which read and write the
                       connections (default: one per processor, 2 to 4)
  --workers N          threads that run the requests and their storage work
                       (default: twice the threads, at least 8; with
                       PostgreSQL more workers hide database round trips)
  --web-root DIR       serve the built web game in DIR on the same address
                       (the web_root setting; off when neither is given)
  --help               this text

backup FILE makes a consistent copy of the SQLite store (also while a server
runs on it) in FILE, which must not exist yet.

Settings come, first match wins, from: the options above; the variables
WORDVEIL_LISTEN, WORDVEIL_DB, WORDVEIL_DATA_DIR, WORDVEIL_SETTINGS,
WORDVEIL_THREADS, WORDVEIL_WORKERS; for every key of the settings file, the
variable WORDVEIL_<KEY> (e.g. WORDVEIL_SERVER_KEY=..., WORDVEIL_ACCESS_LOG=false;
a value that reads as JSON is taken as JSON); the settings file; the built-in
defaults.

The token-signing secret is generated at the first start and kept in the
database; it is never printed. Stop with SIGINT or SIGTERM.
)";
}

}  // namespace server
