#include "platform/Paths.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/Log.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

fs::path& DataOverride() {
    static fs::path dir;
    return dir;
}
fs::path& CacheOverride() {
    static fs::path dir;
    return dir;
}

fs::path Home() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return fs::temp_directory_path();
}

// An XDG base directory: the variable when it holds an absolute path (the
// XDG rules say relative values are to be ignored), else the fallback under $HOME.
fs::path XdgBase(const char* variable, const char* fallback) {
    if (const char* value = std::getenv(variable); value && *value && fs::path(value).is_absolute()) return value;
    return Home() / fallback;
}

fs::path Ready(const fs::path& dir) {
    Paths::EnsureDirectory(dir);
    return dir;
}

}  // namespace

bool Paths::EnsureDirectory(const fs::path& dir) {
    std::error_code ec;
    if (fs::is_directory(dir, ec)) return true;
    if (dir.has_parent_path() && dir.parent_path() != dir && !EnsureDirectory(dir.parent_path())) return false;
    if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) {
        Log::Error("Cannot create directory " + dir.string() + ": " + std::strerror(errno));
        return false;
    }
    if (!fs::is_directory(dir, ec)) {
        Log::Error("Cannot create directory " + dir.string() + ": a file of that name is in the way");
        return false;
    }
    return true;
}

fs::path Paths::DataDir() {
    if (!DataOverride().empty()) return Ready(DataOverride());
    return Ready(XdgBase("XDG_DATA_HOME", ".local/share") / "wordveil");
}

fs::path Paths::CacheDir() {
    if (!CacheOverride().empty()) return Ready(CacheOverride());
    if (DataDirGiven()) return Ready(DataOverride() / "cache");
    return Ready(XdgBase("XDG_CACHE_HOME", ".cache") / "wordveil");
}

bool Paths::DataDirGiven() { return !DataOverride().empty(); }

void Paths::ApplyArguments(int argc, const char* const* argv) {
    for (int i = 1; argv && i < argc; ++i) {
        const std::string_view arg = argv[i] ? argv[i] : "";
        if (arg == "--data-dir" && i + 1 < argc && argv[i + 1])
            SetDataDir(argv[++i]);
        else if (arg.starts_with("--data-dir="))
            SetDataDir(std::string(arg.substr(11)));
    }
}

void Paths::SetDataDir(const fs::path& dir) {
    std::error_code ec;
    DataOverride() = dir.empty() ? dir : fs::absolute(dir, ec);
}
void Paths::SetCacheDir(const fs::path& dir) {
    std::error_code ec;
    CacheOverride() = dir.empty() ? dir : fs::absolute(dir, ec);
}

}  // namespace platform
