#pragma once
#include "server/src/Clock.h"

#include <atomic>
#include <mutex>
#include <string>

namespace server {

// For tests of the server as a whole: the wall clock moved by the number of
// seconds (signed) written in a file, read again a tenth of a second after
// the last read, so a test steps the clock of a running server by writing
// the file. No file, or no number in it, is no offset. Only the setting
// test_clock_offset_file makes one, and only on a loopback address.
class OffsetClock final : public Clock {
public:
    OffsetClock(const Clock& base, std::string file) : base_(base), file_(std::move(file)) {}
    int64_t NowMicros() const override;
    // Whether a server listening on `host` may use one: loopback only.
    static bool AllowedOn(const std::string& host);

private:
    int64_t OffsetMicros() const;

    const Clock& base_;
    std::string file_;
    mutable std::atomic<int64_t> offsetMicros_{0};
    mutable std::atomic<int64_t> nextReadMicros_{0};  // steady clock
    mutable std::mutex reading_;
};

}  // namespace server
