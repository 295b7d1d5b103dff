#pragma once
#include <string>

namespace platform {

// How a remote configuration fetch ended.
struct RemoteConfigFetchResult {
    enum class Status { Success, Failure, Cancelled };

    Status status = Status::Failure;
    bool fromCache = false;  // success without a request: the last fetch is recent enough
    std::string error;       // why it failed
};

}  // namespace platform
