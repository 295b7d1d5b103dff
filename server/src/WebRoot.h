#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace server {

// The folder of the built web game and the one way to find a file in it:
// a request path maps to a regular file inside the folder or to nothing.
// ".." and "." segments, backslashes, NUL bytes and hidden names are
// refused before the file system is asked, and a symbolic link that leads
// out of the folder is refused after it.
class WebRoot {
public:
    // Throws std::runtime_error when `folder` is not a readable folder.
    explicit WebRoot(const std::string& folder);

    // `urlPath` as decoded from the request ("/", "/index.html",
    // "/wordveil.1a2b3c4d.wasm"); "/" and a path ending in "/" mean its index.html.
    std::optional<std::filesystem::path> Resolve(const std::string& urlPath) const;
    const std::filesystem::path& Folder() const { return folder_; }

private:
    std::filesystem::path folder_;  // canonical
};

}  // namespace server
