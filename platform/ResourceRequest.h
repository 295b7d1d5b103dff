#pragma once
#include <string>

namespace platform {

// An asynchronous text read started by Resources::LoadTextAsync. It completes
// on a later Resources::Poll(): until then isDone is false and the other
// fields are empty.
struct ResourceRequest {
    std::string path;
    bool isDone = false;
    bool ok = false;
    std::string text;
    std::string error;
};

}  // namespace platform
