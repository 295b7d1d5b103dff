#include "platform/Resources.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <vector>

namespace platform {

namespace fs = std::filesystem;

namespace {

fs::path& ExplicitRoot() {
    static fs::path root;
    return root;
}

std::vector<std::shared_ptr<ResourceRequest>>& Pending() {
    static std::vector<std::shared_ptr<ResourceRequest>> pending;
    return pending;
}

constexpr const char* kInstalledDataDir = "share/wordveil";

fs::path DefaultRoot() {
    if (const char* env = std::getenv("WORDVEIL_DATA_ROOT"); env && *env) return env;
    std::error_code ec;
    fs::path dir = fs::read_symlink("/proc/self/exe", ec).parent_path();
    for (int level = 0; !ec && !dir.empty() && level < 4; ++level) {
        std::error_code missing;  // a folder without Data/ is no error: keep climbing
        if (fs::is_directory(dir / "Data", missing)) return dir;
        // An installed game: <prefix>/bin/wordveil beside <prefix>/share/wordveil/Data.
        if (fs::is_directory(dir / kInstalledDataDir / "Data", missing)) return dir / kInstalledDataDir;
        if (dir == dir.root_path()) break;
        dir = dir.parent_path();
    }
    return fs::current_path(ec);
}

bool ReadFile(const fs::path& file, std::string& text, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot open " + file.string() + ": " + std::strerror(errno);
        return false;
    }
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    in.seekg(0, std::ios::beg);
    if (size < 0) {
        error = "cannot read " + file.string();
        return false;
    }
    text.resize(static_cast<size_t>(size));
    if (size > 0 && !in.read(text.data(), size)) {
        error = "cannot read " + file.string();
        text.clear();
        return false;
    }
    if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
    return true;
}

}  // namespace

fs::path Resources::Root() {
    if (ExplicitRoot().empty()) ExplicitRoot() = DefaultRoot();
    return ExplicitRoot();
}

void Resources::SetRoot(const fs::path& root) { ExplicitRoot() = root; }

fs::path Resources::Resolve(std::string_view name, std::string* error) {
    auto refuse = [&](const char* why) {
        if (error) *error = "resource name \"" + std::string(name) + "\" refused: " + why;
        return fs::path();
    };
    if (name.empty()) return refuse("empty");
    if (name.find('\0') != std::string_view::npos) return refuse("contains a NUL character");
    if (name.find('\\') != std::string_view::npos) return refuse("contains a backslash");
    const fs::path relative(name);
    if (relative.is_absolute() || relative.has_root_path()) return refuse("absolute path");
    for (const auto& part : relative)
        if (part == "..") return refuse("contains \"..\"");
    return Root() / relative;
}

Resources::Result Resources::LoadText(std::string_view name) {
    Result result;
    const fs::path base = Resolve(name, &result.error);
    if (base.empty()) return result;
    // Names are given without the .txt ending; a name that already carries
    // its file's ending (settings.json) is read as it stands.
    fs::path file = base;
    file += ".txt";
    std::error_code ec;
    if (!fs::is_regular_file(file, ec) && base.has_extension() && fs::is_regular_file(base, ec)) file = base;
    if (fs::is_directory(file, ec)) {
        result.error = "resource \"" + std::string(name) + "\" is a directory";
        return result;
    }
    std::string readError;
    result.ok = ReadFile(file, result.text, readError);
    if (!result.ok) result.error = "resource \"" + std::string(name) + "\" not loaded: " + readError;
    return result;
}

std::shared_ptr<ResourceRequest> Resources::LoadTextAsync(std::string_view name) {
    auto request = std::make_shared<ResourceRequest>();
    request->path = std::string(name);
    Pending().push_back(request);
    return request;
}

void Resources::Poll() {
    // Only the reads started before this call: one started meanwhile waits for the next Poll.
    auto batch = std::move(Pending());
    Pending().clear();
    for (auto& request : batch) {
        Result result = LoadText(request->path);
        request->ok = result.ok;
        request->text = std::move(result.text);
        request->error = std::move(result.error);
        request->isDone = true;
    }
}

size_t Resources::PendingCount() { return Pending().size(); }

}  // namespace platform
