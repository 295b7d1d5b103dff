#pragma once
#include <cstddef>
#include <mutex>
#include <string>
#include <unordered_map>

namespace server {

// Bytes of unanswered input the connections of one client address hold
// together, shared by the event loops, so many connections from one
// address that pipeline and never read cannot fill the memory. A limit of
// 0 allows any amount.
class AddressInputBudget {
public:
    explicit AddressInputBudget(size_t limit) : limit_(limit) {}
    // Counts up to `want` more bytes for `address` and answers how many (0
    // when the address holds its limit).
    size_t Reserve(const std::string& address, size_t want);
    // Counts `bytes` the address no longer holds.
    void Release(const std::string& address, size_t bytes);
    size_t Held(const std::string& address) const;

private:
    size_t limit_;
    mutable std::mutex mutex_;
    std::unordered_map<std::string, size_t> held_;
};

}  // namespace server
