#pragma once
#include "server/src/ServerContext.h"
#include "server/src/ThrottledLog.h"

#include <httplib.h>

#include <memory>

#include "server/src/GeoIpCountryDatabase.h"

namespace server {

// The anonymous services: remote configuration, analytics events,
// attribution, short links and their redirect, geolocation, health probe.
class ServiceHandlers {
public:
    static constexpr size_t kMaxEvents = 500;
    static constexpr size_t kMaxLongLink = 2048;

    explicit ServiceHandlers(ServerContext& context);
    void Register(httplib::Server& http);
    // GET /v1/health (liveness: answers while the process serves) and
    // GET /v1/ready (readiness: the storage answers a query and its writes
    // go through).
    void RegisterProbes(httplib::Server& http);

private:
    void Config(const httplib::Request& req, httplib::Response& res);
    void Events(const httplib::Request& req, httplib::Response& res);
    void Attribution(const httplib::Request& req, httplib::Response& res);
    void CreateLink(const httplib::Request& req, httplib::Response& res);
    std::string AddressKey(const std::string& scope, const httplib::Request& req) const;
    void FollowLink(const httplib::Request& req, httplib::Response& res);
    void Geo(const httplib::Request& req, httplib::Response& res);

    ServerContext& ctx_;
    ThrottledLog eventRefusals_;
    ThrottledLog linkRefusals_;
    ThrottledLog readyFailures_;
    std::unique_ptr<GeoIpCountryDatabase> geoDatabase_;
};

}  // namespace server
