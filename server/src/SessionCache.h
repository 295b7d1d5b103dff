#pragma once
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

namespace server {

// Auth tokens already verified, with the user they name and their expiry:
// a player sends the same token for hours, and checking its signature and
// reading its claims again cost a twelfth of a submission's CPU. Keyed by
// the token's whole text, so only the exact bytes that passed come back;
// the expiry is checked at every look-up. Holds at most kCapacity tokens
// (about 3 MB) and starts again empty when full.
class SessionCache {
public:
    static constexpr size_t kCapacity = 8192;
    struct Entry {
        std::string userId;
        std::string username;
        int64_t expiresSeconds = 0;
    };
    std::optional<Entry> Find(const std::string& token, int64_t nowSeconds) const;
    void Put(const std::string& token, Entry entry);

private:
    mutable std::mutex mutex_;
    std::unordered_map<std::string, Entry> entries_;
};

}  // namespace server
