#pragma once
#include <cstdint>
#include <mutex>
#include <string>

namespace server {

// Warnings that an attack could repeat thousands of times a second: at most
// one line a second, which also says how many were left out since.
class ThrottledLog {
public:
    void Note(const std::string& line);

private:
    std::mutex mutex_;
    int64_t lastMs_ = 0;
    uint64_t skipped_ = 0;
};

}  // namespace server
