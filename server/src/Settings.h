#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace server {

// One rate-limit rule: a bucket of `burst` requests per client address that
// refills at `perMinute`. perMinute 0 switches the rule off.
struct RateRule {
    double perMinute = 0;
    double burst = 0;
};

// Deployment settings, read from a JSON file (see settings.example.json).
class Settings {
public:
    std::string serverKey = "defaultkey";
    // Short links are "<linkDomain>/l/<code>".
    std::string linkDomain = "http://127.0.0.1:7350";
    // Hosts a short link may point to; empty allows any http(s) address,
    // which a server refuses to serve unless allowAnyLinkHost says so.
    std::vector<std::string> allowedLinkHosts;
    bool allowAnyLinkHost = false;
    // Remote configuration values served by GET /v1/config.
    std::map<std::string, std::string> config;
    // Header names set by the trusted proxy in front of the server.
    std::string geoCountryHeader;
    std::string geoRegionHeader;
    // When set, a legacy GeoIP country database (geoip-database's
    // /usr/share/GeoIP/GeoIP.dat) answers the country where the proxy gave none.
    std::string geoCountryDatabase;
    // When set, the client address is the last entry of this header (as the
    // trusted proxy appends it) instead of the socket's peer.
    std::string clientAddressHeader;
    RateRule signInLimit{30, 10};
    RateRule usernameChangeLimit{10, 5};
    int64_t authTokenSeconds = 2 * 3600;
    int64_t refreshTokenSeconds = 30 * 24 * 3600;
    // SQLite synchronous mode: "FULL" or "NORMAL".
    std::string sqliteSynchronous = "FULL";

    // Connections: a request must arrive complete this soon after the
    // connection opens or its first byte; idle keep-alive connections close
    // after idleTimeoutSeconds; per client address at most this many open (0:
    // no limit; raise it behind a proxy, whose address every client shares).
    int64_t requestTimeoutSeconds = 10;
    int64_t idleTimeoutSeconds = 60;
    int64_t maxConnectionsPerAddress = 256;
    // SIGTERM: answers in flight are given this long to finish.
    int64_t shutdownGraceSeconds = 10;

    // Score submissions: the lifetime score may grow by at most
    // maxLifetimeStep per call; a player may submit submissionsPerMinute times
    // a minute (token bucket, burst submissionBurst; perMinute 0: no limit).
    int64_t maxLifetimeStep = 50;
    RateRule submissionLimit{30, 10};
    // How long a submission's idempotency key is remembered. The game's
    // client makes one attempt per submission (no resend after a lost
    // answer), so a repeat comes only while that attempt lasts (at most its
    // 20 s time-out: a proxy or the HTTP layer sending it again); ten minutes
    // leave a wide margin.
    int64_t idempotencySeconds = 600;

    // Anonymous stores: events per install id and per client address,
    // attributions and short links per client address, accepted in a UTC day
    // (0: no limit); rows older than the retention periods are deleted.
    int64_t eventsPerInstallPerDay = 5000;
    int64_t linksPerAddressPerDay = 200;
    int64_t eventsPerAddressPerDay = 100000;
    int64_t attributionsPerAddressPerDay = 1000;
    int64_t eventRetentionDays = 90;
    int64_t linkRetentionDays = 365;

    // Operations: one JSON line per request on stdout (never tokens or
    // bodies); /metrics and the readiness probe on this address ("" turns it
    // off); board pages cached this long where other instances write too.
    bool accessLog = true;
    std::string adminListen = "127.0.0.1:7351";
    int64_t sharedCacheMillis = 250;
    // PostgreSQL: connections that group-commit score submissions.
    int64_t postgresCommitters = 8;
    // The folder of the built web game, served on the API's origin; empty
    // turns the serving off.
    std::string webRoot;

    // Reads a settings file; missing keys keep their defaults. Throws
    // std::runtime_error naming the problem for an unreadable or bad file.
    // Throws, naming the setting, when these settings must not be served
    // as they are (an empty allowedLinkHosts without allowAnyLinkHost would
    // make the link service an open redirector: the server key ships in
    // the game).
    void RequireSafeToServe() const;
    static Settings Load(const std::string& path);
    static Settings Parse(const std::string& jsonText);
    // The same, with WORDVEIL_<KEY> variables of `environ`-style entries
    // ("WORDVEIL_SERVER_KEY=abc") taking the place of the file's top-level
    // keys. A value that reads as JSON is taken as such, else as a text.
    static Settings Load(const std::string& path, const std::vector<std::string>& environment);
    static Settings Parse(const std::string& jsonText, const std::vector<std::string>& environment);
};

}  // namespace server
