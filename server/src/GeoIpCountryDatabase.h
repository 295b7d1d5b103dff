#pragma once
#include <memory>
#include <string>

namespace server {

// Country of a client address from the legacy GeoIP country databases that
// Debian ships (geoip-database: GeoIP.dat for IPv4, GeoIPv6.dat beside it for
// IPv6), read into memory once. Lookups are safe from any thread.
class GeoIpCountryDatabase {
public:
    // Opens `ipv4File` and, when present, the IPv6 file of the same folder.
    // Answers nothing when the IPv4 file cannot be opened.
    static std::unique_ptr<GeoIpCountryDatabase> Open(const std::string& ipv4File);
    ~GeoIpCountryDatabase();

    // The two-letter code, or empty when the address is unknown or not an address.
    std::string CountryOf(const std::string& address) const;

private:
    GeoIpCountryDatabase() = default;
    struct Handles;
    std::unique_ptr<Handles> handles_;
};

}  // namespace server
