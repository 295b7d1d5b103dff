#include "server/src/Settings.h"

#include <nlohmann/json.hpp>

#include <cctype>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace server {
namespace {
using nlohmann::json;

std::string ReadString(const json& obj, const char* key, const std::string& fallback) {
    auto it = obj.find(key);
    if (it == obj.end()) return fallback;
    if (!it->is_string()) throw std::runtime_error(std::string("setting \"") + key + "\" must be a text");
    return it->get<std::string>();
}

int64_t ReadPositive(const json& obj, const char* key, int64_t fallback) {
    auto it = obj.find(key);
    if (it == obj.end()) return fallback;
    if (!it->is_number_integer() || it->get<int64_t>() <= 0)
        throw std::runtime_error(std::string("setting \"") + key + "\" must be a positive integer");
    return it->get<int64_t>();
}

RateRule ReadRule(const json& limits, const char* key, RateRule fallback) {
    auto it = limits.find(key);
    if (it == limits.end()) return fallback;
    if (!it->is_object()) throw std::runtime_error(std::string("rate limit \"") + key + "\" must be an object");
    RateRule rule = fallback;
    for (auto [name, field] : {std::pair{"per_minute", &rule.perMinute}, std::pair{"burst", &rule.burst}}) {
        auto v = it->find(name);
        if (v == it->end()) continue;
        if (!v->is_number() || v->get<double>() < 0)
            throw std::runtime_error(std::string("rate limit \"") + key + "." + name + "\" must be a number >= 0");
        *field = v->get<double>();
    }
    if (rule.perMinute > 0 && rule.burst < 1) rule.burst = 1;
    return rule;
}

int64_t ReadCount(const json& obj, const char* key, int64_t fallback) {
    auto it = obj.find(key);
    if (it == obj.end()) return fallback;
    if (!it->is_number_integer() || it->get<int64_t>() < 0)
        throw std::runtime_error(std::string("setting \"") + key + "\" must be an integer >= 0");
    return it->get<int64_t>();
}

bool ReadBool(const json& obj, const char* key, bool fallback) {
    auto it = obj.find(key);
    if (it == obj.end()) return fallback;
    if (!it->is_boolean()) throw std::runtime_error(std::string("setting \"") + key + "\" must be true or false");
    return it->get<bool>();
}

void Overlay(json& root, const std::vector<std::string>& environment) {
    static const std::string prefix = "WORDVEIL_";
    for (const auto& entry : environment) {
        size_t eq = entry.find('=');
        if (!entry.starts_with(prefix) || eq == std::string::npos) continue;
        std::string key = entry.substr(prefix.size(), eq - prefix.size());
        for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        // The command line's own variables are read by main.
        if (key.empty() || key == "listen" || key == "db" || key == "data_dir" || key == "settings" ||
            key == "threads" || key == "workers")
            continue;
        std::string value = entry.substr(eq + 1);
        json parsed = json::parse(value, nullptr, false);
        root[key] = parsed.is_discarded() ? json(value) : parsed;
    }
}
}  // namespace

Settings Settings::Parse(const std::string& jsonText) { return Parse(jsonText, {}); }

Settings Settings::Parse(const std::string& jsonText, const std::vector<std::string>& environment) {
    json root = json::parse(jsonText, nullptr, false);
    if (root.is_discarded() || !root.is_object()) throw std::runtime_error("settings are not a JSON object");
    Overlay(root, environment);
    Settings s;
    s.serverKey = ReadString(root, "server_key", s.serverKey);
    if (s.serverKey.empty() || s.serverKey.find(':') != std::string::npos)
        throw std::runtime_error("setting \"server_key\" must be a non-empty text without ':'");
    s.linkDomain = ReadString(root, "link_domain", s.linkDomain);
    while (!s.linkDomain.empty() && s.linkDomain.back() == '/') s.linkDomain.pop_back();
    if (auto it = root.find("allowed_link_hosts"); it != root.end()) {
        if (!it->is_array()) throw std::runtime_error("setting \"allowed_link_hosts\" must be a list of host names");
        for (const auto& host : *it) {
            if (!host.is_string()) throw std::runtime_error("setting \"allowed_link_hosts\" must hold texts");
            s.allowedLinkHosts.push_back(host.get<std::string>());
        }
    }
    s.allowAnyLinkHost = ReadBool(root, "allow_any_link_host", s.allowAnyLinkHost);
    if (auto it = root.find("config"); it != root.end()) {
        if (!it->is_object()) throw std::runtime_error("setting \"config\" must be an object");
        for (const auto& [key, value] : it->items())
            s.config[key] = value.is_string() ? value.get<std::string>() : value.dump();
    }
    if (auto it = root.find("geo"); it != root.end()) {
        if (!it->is_object()) throw std::runtime_error("setting \"geo\" must be an object");
        s.geoCountryHeader = ReadString(*it, "country_header", "");
        s.geoRegionHeader = ReadString(*it, "region_header", "");
        s.geoCountryDatabase = ReadString(*it, "country_database", "");
    }
    s.clientAddressHeader = ReadString(root, "client_address_header", "");
    if (auto it = root.find("rate_limits"); it != root.end()) {
        if (!it->is_object()) throw std::runtime_error("setting \"rate_limits\" must be an object");
        s.signInLimit = ReadRule(*it, "sign_in", s.signInLimit);
        s.usernameChangeLimit = ReadRule(*it, "username_change", s.usernameChangeLimit);
    }
    s.authTokenSeconds = ReadPositive(root, "auth_token_seconds", s.authTokenSeconds);
    s.refreshTokenSeconds = ReadPositive(root, "refresh_token_seconds", s.refreshTokenSeconds);
    s.sqliteSynchronous = ReadString(root, "sqlite_synchronous", s.sqliteSynchronous);
    if (s.sqliteSynchronous != "FULL" && s.sqliteSynchronous != "NORMAL")
        throw std::runtime_error("setting \"sqlite_synchronous\" must be \"FULL\" or \"NORMAL\"");
    s.requestTimeoutSeconds = ReadPositive(root, "request_timeout_seconds", s.requestTimeoutSeconds);
    s.idleTimeoutSeconds = ReadPositive(root, "idle_timeout_seconds", s.idleTimeoutSeconds);
    s.maxConnectionsPerAddress = ReadCount(root, "max_connections_per_address", s.maxConnectionsPerAddress);
    s.shutdownGraceSeconds = ReadCount(root, "shutdown_grace_seconds", s.shutdownGraceSeconds);
    if (auto it = root.find("score_limits"); it != root.end()) {
        if (!it->is_object()) throw std::runtime_error("setting \"score_limits\" must be an object");
        s.maxLifetimeStep = ReadPositive(*it, "max_lifetime_step", s.maxLifetimeStep);
        s.submissionLimit = ReadRule(*it, "submissions", s.submissionLimit);
    }
    s.idempotencySeconds = ReadPositive(root, "idempotency_seconds", s.idempotencySeconds);
    if (auto it = root.find("quotas"); it != root.end()) {
        if (!it->is_object()) throw std::runtime_error("setting \"quotas\" must be an object");
        s.eventsPerInstallPerDay = ReadCount(*it, "events_per_install_per_day", s.eventsPerInstallPerDay);
        s.linksPerAddressPerDay = ReadCount(*it, "links_per_address_per_day", s.linksPerAddressPerDay);
        s.eventsPerAddressPerDay = ReadCount(*it, "events_per_address_per_day", s.eventsPerAddressPerDay);
        s.attributionsPerAddressPerDay =
            ReadCount(*it, "attributions_per_address_per_day", s.attributionsPerAddressPerDay);
        s.eventRetentionDays = ReadPositive(*it, "event_retention_days", s.eventRetentionDays);
        s.linkRetentionDays = ReadPositive(*it, "link_retention_days", s.linkRetentionDays);
    }
    s.accessLog = ReadBool(root, "access_log", s.accessLog);
    s.adminListen = ReadString(root, "admin_listen", s.adminListen);
    s.sharedCacheMillis = ReadCount(root, "shared_cache_millis", s.sharedCacheMillis);
    s.postgresCommitters = ReadPositive(root, "postgres_committers", s.postgresCommitters);
    s.webRoot = ReadString(root, "web_root", s.webRoot);
    return s;
}

void Settings::RequireSafeToServe() const {
    if (allowedLinkHosts.empty() && !allowAnyLinkHost)
        throw std::runtime_error("setting \"allowed_link_hosts\" is empty, so short links could point anywhere: "
                                 "list the hosts they may point to, or set \"allow_any_link_host\": true");
}

Settings Settings::Load(const std::string& path) { return Load(path, {}); }

Settings Settings::Load(const std::string& path, const std::vector<std::string>& environment) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read settings file " + path);
    std::stringstream buffer;
    buffer << in.rdbuf();
    try {
        return Parse(buffer.str(), environment);
    } catch (const std::exception& e) {
        throw std::runtime_error(path + ": " + e.what());
    }
}

}  // namespace server
