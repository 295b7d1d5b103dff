#pragma once
#include <mutex>
#include <string>
#include <unordered_map>

namespace server {

// Open connections per client address, shared by the event loops, so one
// address cannot take every descriptor. A limit of 0 allows any number.
class AddressQuota {
public:
    explicit AddressQuota(int limit) : limit_(limit) {}
    // Counts a connection from `address`; false (nothing counted) when the
    // address is at its limit.
    bool Take(const std::string& address);
    void Give(const std::string& address);
    int Open(const std::string& address) const;

private:
    int limit_;
    mutable std::mutex mutex_;
    std::unordered_map<std::string, int> open_;
};

}  // namespace server
