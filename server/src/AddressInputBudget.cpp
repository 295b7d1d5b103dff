#include "server/src/AddressInputBudget.h"

#include <algorithm>

namespace server {

size_t AddressInputBudget::Reserve(const std::string& address, size_t want) {
    std::lock_guard lock(mutex_);
    size_t& held = held_[address];
    size_t granted = limit_ == 0 ? want : std::min(want, limit_ - std::min(held, limit_));
    held += granted;
    if (held == 0) held_.erase(address);
    return granted;
}

void AddressInputBudget::Release(const std::string& address, size_t bytes) {
    if (bytes == 0) return;
    std::lock_guard lock(mutex_);
    auto it = held_.find(address);
    if (it == held_.end()) return;
    it->second -= std::min(bytes, it->second);
    if (it->second == 0) held_.erase(it);
}

size_t AddressInputBudget::Held(const std::string& address) const {
    std::lock_guard lock(mutex_);
    auto it = held_.find(address);
    return it == held_.end() ? 0 : it->second;
}

}  // namespace server
