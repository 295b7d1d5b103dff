#include "server/src/SessionCache.h"

namespace server {

std::optional<SessionCache::Entry> SessionCache::Find(const std::string& token, int64_t nowSeconds) const {
    std::lock_guard lock(mutex_);
    auto it = entries_.find(token);
    if (it == entries_.end() || it->second.expiresSeconds <= nowSeconds) return std::nullopt;
    return it->second;
}

void SessionCache::Put(const std::string& token, Entry entry) {
    std::lock_guard lock(mutex_);
    if (entries_.size() >= kCapacity) entries_.clear();
    entries_.insert_or_assign(token, std::move(entry));
}

}  // namespace server
