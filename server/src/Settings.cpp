#include "server/src/Settings.h"

#include <nlohmann/json.hpp>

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
}  // namespace

Settings Settings::Parse(const std::string& jsonText) {
    json root = json::parse(jsonText, nullptr, false);
    if (root.is_discarded() || !root.is_object()) throw std::runtime_error("settings are not a JSON object");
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
    if (auto it = root.find("config"); it != root.end()) {
        if (!it->is_object()) throw std::runtime_error("setting \"config\" must be an object");
        for (const auto& [key, value] : it->items())
            s.config[key] = value.is_string() ? value.get<std::string>() : value.dump();
    }
    if (auto it = root.find("geo"); it != root.end()) {
        if (!it->is_object()) throw std::runtime_error("setting \"geo\" must be an object");
        s.geoCountryHeader = ReadString(*it, "country_header", "");
        s.geoRegionHeader = ReadString(*it, "region_header", "");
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
    return s;
}

Settings Settings::Load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read settings file " + path);
    std::stringstream buffer;
    buffer << in.rdbuf();
    try {
        return Parse(buffer.str());
    } catch (const std::exception& e) {
        throw std::runtime_error(path + ": " + e.what());
    }
}

}  // namespace server
