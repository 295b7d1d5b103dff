#include "server/src/ServiceHandlers.h"

#include "server/src/ApiReply.h"
#include "server/src/Crypto.h"
#include "server/src/JsonBody.h"
#include "server/src/Validation.h"

#include <algorithm>
#include <cstdio>

namespace server {
namespace {
constexpr size_t kMaxInstallId = 128;
constexpr size_t kMaxEventName = 128;
constexpr size_t kMaxAttributionToken = 1024;
constexpr size_t kLinkCodeLength = 22;  // 132 random bits

bool IsLinkCode(const std::string& code) {
    return code.size() >= 17 && code.size() <= 64 && std::all_of(code.begin(), code.end(), [](char c) {
               return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_';
           });
}
}  // namespace

void ServiceHandlers::Register(httplib::Server& http) {
    http.Get("/v1/config", [this](const auto& req, auto& res) { Config(req, res); });
    http.Post("/v1/events", [this](const auto& req, auto& res) { Events(req, res); });
    http.Post("/v1/attribution", [this](const auto& req, auto& res) { Attribution(req, res); });
    http.Post("/v1/links", [this](const auto& req, auto& res) { CreateLink(req, res); });
    http.Get(R"(/l/([^/]+))", [this](const auto& req, auto& res) { FollowLink(req, res); });
    http.Get("/v1/geo", [this](const auto& req, auto& res) { Geo(req, res); });
    RegisterProbes(http);
}

void ServiceHandlers::RegisterProbes(httplib::Server& http) {
    http.Get("/v1/health", [](const auto&, auto& res) { ApiReply::NoContent(res); });
    http.Get("/v1/ready", [this](const auto&, auto& res) {
        try {
            ctx_.storage.Ping();
            // Reads may work while no write can (a full disk): not ready
            // until a write goes through again, this probe's own included.
            if (ctx_.storage.WritesFailing()) ctx_.storage.ProbeWrite();
            if (ctx_.storage.WritesFailing()) throw std::runtime_error("writes are failing");
            ApiReply::NoContent(res);
        } catch (const std::exception& e) {
            readyFailures_.Note(std::string("readiness probe: storage unavailable: ") + e.what());
            ApiReply::Error(res, 503, "unavailable", "storage unavailable");
        }
    });
}

void ServiceHandlers::Config(const httplib::Request& req, httplib::Response& res) {
    if (!ctx_.auth.RequireServerKey(req, res)) return;
    nlohmann::json values = nlohmann::json::object();
    for (const auto& [key, value] : ctx_.settings.config) values[key] = value;
    ApiReply::Json(res, 200, {{"values", values}});
}

void ServiceHandlers::Events(const httplib::Request& req, httplib::Response& res) {
    if (!ctx_.auth.RequireServerKey(req, res)) return;
    auto body = JsonBody::ParseObject(req.body);
    if (!body) return ApiReply::Error(res, 400, "bad_request", "body must be a JSON object");
    auto installId = JsonBody::String(*body, "install_id");
    if (!installId || installId->empty() || !Validation::IsText(*installId, kMaxInstallId))
        return ApiReply::Error(res, 400, "bad_request", "install_id must be a text of 1 to 128 characters");
    auto events = body->find("events");
    if (events == body->end() || !events->is_array())
        return ApiReply::Error(res, 400, "bad_request", "events must be a list");
    if (events->size() > kMaxEvents) return ApiReply::Error(res, 400, "bad_request", "at most 500 events per call");
    std::vector<EventRow> rows;
    for (const auto& e : *events) {
        if (!e.is_object()) return ApiReply::Error(res, 400, "bad_request", "each event must be an object");
        auto name = JsonBody::String(e, "name");
        if (!name || name->empty() || !Validation::IsText(*name, kMaxEventName))
            return ApiReply::Error(res, 400, "bad_request", "each event needs a name of 1 to 128 characters");
        auto params = e.find("params");
        if (params != e.end() && !params->is_object())
            return ApiReply::Error(res, 400, "bad_request", "event params must be an object");
        auto time = e.find("time");
        if (time != e.end() && !time->is_string() && !time->is_number())
            return ApiReply::Error(res, 400, "bad_request", "event time must be a text or a number");
        rows.push_back({*name, params == e.end() ? "{}" : params->dump(-1, ' ', false,
                                                                       nlohmann::json::error_handler_t::replace),
                        time == e.end() ? "" : (time->is_string() ? time->get<std::string>() : time->dump())});
    }
    // The install id is the caller's to choose: its address is counted too.
    const std::vector<QuotaUse> quotas = {{"events_install", *installId, ctx_.settings.eventsPerInstallPerDay},
                                          {"events_address", AddressKey("events", req), ctx_.settings.eventsPerAddressPerDay}};
    if (!rows.empty() && !ctx_.storage.StoreEvents(*installId, rows, ctx_.clock.NowMicros(), quotas)) {
        eventRefusals_.Note("events over a daily quota (install or address) refused (429)");
        return ApiReply::Error(res, 429, "quota_exceeded", "too many events from this install or address today");
    }
    ApiReply::NoContent(res);
}

void ServiceHandlers::Attribution(const httplib::Request& req, httplib::Response& res) {
    if (!ctx_.auth.RequireServerKey(req, res)) return;
    auto body = JsonBody::ParseObject(req.body);
    if (!body) return ApiReply::Error(res, 400, "bad_request", "body must be a JSON object");
    auto installId = JsonBody::String(*body, "install_id");
    auto token = JsonBody::String(*body, "token");
    if (!installId || installId->empty() || !Validation::IsText(*installId, kMaxInstallId))
        return ApiReply::Error(res, 400, "bad_request", "install_id must be a text of 1 to 128 characters");
    if (!token || !Validation::IsText(*token, kMaxAttributionToken))
        return ApiReply::Error(res, 400, "bad_request", "token must be a text of at most 1024 characters");
    const std::vector<QuotaUse> quotas = {
        {"attributions_address", AddressKey("attributions", req), ctx_.settings.attributionsPerAddressPerDay}};
    if (!ctx_.storage.StoreAttribution(*installId, *token, ctx_.clock.NowMicros(), quotas)) {
        eventRefusals_.Note("attributions over the daily quota of an address refused (429)");
        return ApiReply::Error(res, 429, "quota_exceeded", "too many attributions from this address today");
    }
    ApiReply::NoContent(res);
}

void ServiceHandlers::CreateLink(const httplib::Request& req, httplib::Response& res) {
    if (!ctx_.auth.RequireServerKey(req, res)) return;
    auto body = JsonBody::ParseObject(req.body);
    if (!body) return ApiReply::Error(res, 400, "bad_request", "body must be a JSON object");
    auto longLink = JsonBody::String(*body, "long_link");
    if (!longLink || !Validation::IsHttpUrl(*longLink, kMaxLongLink))
        return ApiReply::Error(res, 400, "bad_request", "long_link must be an http or https address");
    const auto& allowed = ctx_.settings.allowedLinkHosts;
    // The server key ships inside the game, so anyone could ask for links:
    // only the configured hosts can be targets, or we would be an open redirector.
    if (!allowed.empty() && std::find(allowed.begin(), allowed.end(), Validation::UrlHost(*longLink)) == allowed.end())
        return ApiReply::Error(res, 400, "bad_request", "long_link points to a host this server does not link to");
    auto params = body->find("params");
    if (params != body->end() && !params->is_object())
        return ApiReply::Error(res, 400, "bad_request", "params must be an object");
    std::string paramsJson =
        params == body->end() ? "{}" : params->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    // Links carry no install id: the quota counts by client address, kept
    // only as a hash.
    const std::string creator = AddressKey("link", req);
    const std::vector<QuotaUse> quotas = {{"links_address", creator, ctx_.settings.linksPerAddressPerDay}};
    for (int attempt = 0; attempt < 4; ++attempt) {
        std::string code = Crypto::RandomUrlSafe(kLinkCodeLength);
        switch (ctx_.storage.CreateLink(code, *longLink, paramsJson, ctx_.clock.NowMicros(), creator, quotas)) {
            case LinkCreation::Created:
                return ApiReply::Json(res, 200, {{"short_link", ctx_.settings.linkDomain + "/l/" + code},
                                                 {"warnings", nlohmann::json::array()}});
            case LinkCreation::OverQuota:
                linkRefusals_.Note("short links over the daily quota of an address refused (429)");
                return ApiReply::Error(res, 429, "quota_exceeded", "too many links from this address today");
            case LinkCreation::CodeTaken:
                break;
        }
    }
    ApiReply::Error(res, 500, "internal", "could not make a link code");
}

// The client address as a quota's subject: a hash, never the address.
std::string ServiceHandlers::AddressKey(const std::string& scope, const httplib::Request& req) const {
    return Crypto::Hex(Crypto::Sha256(scope + "|" + ctx_.auth.ClientAddress(req))).substr(0, 32);
}

void ServiceHandlers::FollowLink(const httplib::Request& req, httplib::Response& res) {
    std::string code = req.matches[1];
    auto target = IsLinkCode(code) ? ctx_.storage.FindLink(code) : std::nullopt;
    if (!target) return ApiReply::Error(res, 404, "not_found", "unknown link");
    res.status = 302;
    res.set_header("Location", *target);
    res.set_header("Referrer-Policy", "no-referrer");
}

ServiceHandlers::ServiceHandlers(ServerContext& context) : ctx_(context) {
    const auto& file = ctx_.settings.geoCountryDatabase;
    if (file.empty()) return;
    geoDatabase_ = GeoIpCountryDatabase::Open(file);
    if (!geoDatabase_) std::fprintf(stderr, "geo: cannot open the country database %s\n", file.c_str());
}

void ServiceHandlers::Geo(const httplib::Request& req, httplib::Response& res) {
    if (!ctx_.auth.RequireServerKey(req, res)) return;
    const auto& s = ctx_.settings;
    std::string country = s.geoCountryHeader.empty() ? "" : req.get_header_value(s.geoCountryHeader.c_str());
    // No proxy answer: the client address in the country database (country only, no region).
    if (country.empty() && geoDatabase_) country = geoDatabase_->CountryOf(ctx_.auth.ClientAddress(req));
    std::transform(country.begin(), country.end(), country.begin(), [](char c) { return char(std::toupper(uint8_t(c))); });
    bool known = country.size() == 2 && std::isupper(uint8_t(country[0])) && std::isupper(uint8_t(country[1])) &&
                 country != "XX";
    if (!known) return ApiReply::Error(res, 503, "unavailable", "location unknown");
    std::string region = s.geoRegionHeader.empty() ? "" : req.get_header_value(s.geoRegionHeader.c_str());
    if (!Validation::IsText(region, 64)) region.clear();
    ApiReply::Json(res, 200, {{"country", country}, {"region", region}});
}

}  // namespace server
