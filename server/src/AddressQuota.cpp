#include "server/src/AddressQuota.h"

namespace server {

bool AddressQuota::Take(const std::string& address) {
    std::lock_guard lock(mutex_);
    int& n = open_[address];
    if (limit_ > 0 && n >= limit_) {
        if (n == 0) open_.erase(address);
        return false;
    }
    ++n;
    return true;
}

void AddressQuota::Give(const std::string& address) {
    std::lock_guard lock(mutex_);
    auto it = open_.find(address);
    if (it == open_.end()) return;
    if (--it->second <= 0) open_.erase(it);
}

int AddressQuota::Open(const std::string& address) const {
    std::lock_guard lock(mutex_);
    auto it = open_.find(address);
    return it == open_.end() ? 0 : it->second;
}

}  // namespace server
