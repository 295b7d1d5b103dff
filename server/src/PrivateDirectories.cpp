#include "server/src/PrivateDirectories.h"

#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

namespace server {

void PrivateDirectories::Create(const std::string& dir) {
    namespace fs = std::filesystem;
    const fs::path target = fs::absolute(dir).lexically_normal();
    fs::path at;
    for (const auto& part : target) {
        at /= part;
        if (part.empty() || fs::exists(at)) continue;
        if (::mkdir(at.c_str(), 0700) != 0 && errno != EEXIST)
            throw fs::filesystem_error("cannot make the folder", at, std::error_code(errno, std::generic_category()));
        // mkdir takes the umask off; the folder is made ours alone either way.
        fs::permissions(at, fs::perms::owner_all, fs::perm_options::replace);
    }
    fs::permissions(target, fs::perms::owner_all, fs::perm_options::replace);
}

}  // namespace server
