#pragma once
#include <atomic>
#include <mutex>
#include <string>

namespace server {

// Whether the storage's writes are going through: a failed write, commit or
// flush (a full disk, an I/O error) marks it failing, the next one that
// succeeds clears it. The readiness probe answers from it.
class WriteHealth {
public:
    void Failed(const std::string& what);
    void Succeeded();
    bool Failing() const { return failing_.load(std::memory_order_relaxed); }
    std::string LastFailure() const;

private:
    std::atomic<bool> failing_{false};
    mutable std::mutex mutex_;
    std::string lastFailure_;
};

}  // namespace server
