#pragma once
#include <string>

namespace server {

// Makes a folder and every missing folder above it readable by the
// server's user alone (0700, whatever the umask); the last folder is set to
// 0700 also when it exists. Throws std::filesystem::filesystem_error.
class PrivateDirectories {
public:
    static void Create(const std::string& dir);
};

}  // namespace server
