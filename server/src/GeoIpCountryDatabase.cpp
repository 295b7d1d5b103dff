/*
 * Looks up countries in GeoIP databases loaded into memory. Open() requires the IPv4 file and
 * treats the IPv6 one as optional; CountryOf() picks the database by the form of the address.
 */
#include "server/src/GeoIpCountryDatabase.h"

#include <GeoIP.h>
#include <arpa/inet.h>

#include <filesystem>

namespace server {

struct GeoIpCountryDatabase::Handles {
    GeoIP* v4 = nullptr;
    GeoIP* v6 = nullptr;
    ~Handles() {
        if (v4) GeoIP_delete(v4);
        if (v6) GeoIP_delete(v6);
    }
};

std::unique_ptr<GeoIpCountryDatabase> GeoIpCountryDatabase::Open(const std::string& ipv4File) {
    if (ipv4File.empty() || !std::filesystem::is_regular_file(ipv4File)) return nullptr;
    std::unique_ptr<GeoIpCountryDatabase> db(new GeoIpCountryDatabase());
    db->handles_ = std::make_unique<Handles>();
    // The whole file in memory: no file reads (and no shared file offset) per lookup.
    db->handles_->v4 = GeoIP_open(ipv4File.c_str(), GEOIP_MEMORY_CACHE | GEOIP_SILENCE);
    if (!db->handles_->v4) return nullptr;
    // For "/data/GeoIP.dat" this is "/data/GeoIPv6.dat". Without it v6 stays null, and IPv6
    // addresses get an empty answer.
    const auto v6File = std::filesystem::path(ipv4File).parent_path() / "GeoIPv6.dat";
    if (std::filesystem::is_regular_file(v6File))
        db->handles_->v6 = GeoIP_open(v6File.c_str(), GEOIP_MEMORY_CACHE | GEOIP_SILENCE);
    return db;
}

GeoIpCountryDatabase::~GeoIpCountryDatabase() = default;

std::string GeoIpCountryDatabase::CountryOf(const std::string& address) const {
    // Sized for an IPv6 address, the larger of the two. The bytes are not used: inet_pton only
    // tells which form the text has, if either.
    unsigned char buffer[16];
    const char* code = nullptr;
    if (inet_pton(AF_INET, address.c_str(), buffer) == 1) {
        code = GeoIP_country_code_by_addr(handles_->v4, address.c_str());
    } else if (inet_pton(AF_INET6, address.c_str(), buffer) == 1 && handles_->v6) {
        code = GeoIP_country_code_by_addr_v6(handles_->v6, address.c_str());
    }
    return code ? std::string(code) : std::string();
}

}  // namespace server
