#pragma once
#include "server/src/WebFile.h"

#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

namespace server {

// The files served so far, each kept while its size and modification time
// stay the same; a file rebuilt under a running server is read again, and
// files that are gone are dropped when another one is read.
class WebFileCache {
public:
    std::shared_ptr<WebFile> Get(const std::filesystem::path& file);

private:
    struct Entry {
        std::filesystem::file_time_type modified;
        uintmax_t size = 0;
        std::shared_ptr<WebFile> file;
    };
    std::mutex mutex_;
    std::unordered_map<std::string, Entry> entries_;
};

}  // namespace server
