#include "server/src/WebFileCache.h"

#include <stdexcept>
#include <system_error>

namespace server {

std::shared_ptr<WebFile> WebFileCache::Get(const std::filesystem::path& file) {
    std::error_code ec;
    const auto modified = std::filesystem::last_write_time(file, ec);
    const auto size = ec ? 0 : std::filesystem::file_size(file, ec);
    if (ec) throw std::runtime_error("cannot read " + file.string());
    {
        std::lock_guard lock(mutex_);
        auto it = entries_.find(file.string());
        if (it != entries_.end() && it->second.modified == modified && it->second.size == size) return it->second.file;
    }
    auto body = WebFile::Read(file);
    if (!body) throw std::runtime_error("cannot read " + file.string());
    auto loaded = std::make_shared<WebFile>(file, std::move(*body));
    std::lock_guard lock(mutex_);
    // A rebuild leaves new hashed names behind: forget the files that went.
    std::erase_if(entries_, [](const auto& entry) {
        std::error_code gone;
        return !std::filesystem::exists(entry.first, gone);
    });
    entries_[file.string()] = Entry{modified, size, loaded};
    return loaded;
}

}  // namespace server
