#include "platform/services/JsonLineLog.h"

#include <fcntl.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "platform/Log.h"

namespace platform {
namespace {

bool WriteAll(int fd, const std::string& data) {
    std::size_t done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

void MakeParent(const std::string& path) {
    std::error_code ignored;
    const auto parent = std::filesystem::path(path).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, ignored);
}

}  // namespace

JsonLineLog::JsonLineLog(std::string path) : path_(std::move(path)) {}

std::vector<std::string> JsonLineLog::Load(bool& damaged) const {
    damaged = false;
    std::vector<std::string> lines;
    std::ifstream in(path_, std::ios::binary);
    if (!in) return lines;
    std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!content.empty() && content.back() != '\n') damaged = true;
    std::size_t start = 0;
    while (start < content.size()) {
        std::size_t end = content.find('\n', start);
        if (end == std::string::npos) end = content.size();
        std::string line = content.substr(start, end - start);
        start = end + 1;
        if (line.empty()) continue;
        if (nlohmann::json::parse(line, nullptr, false).is_object())
            lines.push_back(std::move(line));
        else
            damaged = true;
    }
    return lines;
}

bool JsonLineLog::Append(const std::string& line) {
    MakeParent(path_);
    const int fd = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0) {
        Log::Error("Event log: cannot open " + path_ + ": " + std::strerror(errno));
        return false;
    }
    const bool ok = WriteAll(fd, line + "\n");
    if (!ok) Log::Error("Event log: cannot write " + path_ + ": " + std::strerror(errno));
    ::close(fd);
    return ok;
}

bool JsonLineLog::Rewrite(const std::vector<std::string>& lines) {
    MakeParent(path_);
    const std::string temp = path_ + ".tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        Log::Error("Event log: cannot create " + temp + ": " + std::strerror(errno));
        return false;
    }
    std::string content;
    for (const auto& line : lines) content += line + "\n";
    bool ok = WriteAll(fd, content) && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    if (ok && std::rename(temp.c_str(), path_.c_str()) != 0) ok = false;
    if (!ok) {
        Log::Error("Event log: cannot replace " + path_ + ": " + std::strerror(errno));
        std::remove(temp.c_str());
    }
    return ok;
}

}  // namespace platform
