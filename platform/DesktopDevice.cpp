#include "platform/DesktopDevice.h"

#include <SDL.h>
#include <fcntl.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>

#include "platform/Culture.h"
#include "platform/Log.h"
#include "platform/Paths.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

std::string ReadFirstLine(const fs::path& file) {
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    while (!line.empty() && (line.back() == ' ' || line.back() == '\r' || line.back() == '\n')) line.pop_back();
    return line;
}

bool IsIdentifier(const std::string& text) {
    if (text.size() != 32) return false;
    for (char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

std::string NewIdentifier() {
    std::random_device entropy;
    static const char* hex = "0123456789abcdef";
    std::string id;
    for (int i = 0; i < 4; ++i) {  // 128 random bits as 32 hex digits
        uint32_t word = entropy();
        for (int j = 0; j < 4; ++j, word >>= 8) {
            id.push_back(hex[(word >> 4) & 0xF]);
            id.push_back(hex[word & 0xF]);
        }
    }
    return id;
}

// Writes the file whole or not at all: a temporary file renamed into place.
bool WritePrivateFile(const fs::path& file, const std::string& content) {
    fs::path temp = file;
    temp += ".tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    const bool written = ::write(fd, content.data(), content.size()) == static_cast<ssize_t>(content.size()) &&
                         ::fsync(fd) == 0;
    ::close(fd);
    std::error_code ec;
    if (written) fs::rename(temp, file, ec);
    if (!written || ec) {
        fs::remove(temp, ec);
        return false;
    }
    return true;
}

// True when the routing table holds a default route (IPv4 or IPv6).
bool HasDefaultRoute() {
    std::ifstream v4("/proc/net/route");
    std::string line;
    std::getline(v4, line);  // header
    while (std::getline(v4, line)) {
        std::istringstream fields(line);
        std::string iface, destination;
        fields >> iface >> destination;
        if (destination == "00000000" && iface != "lo") return true;
    }
    std::ifstream v6("/proc/net/ipv6_route");
    while (std::getline(v6, line)) {
        std::istringstream fields(line);
        std::string destination, prefix, f3, f4, f5, f6, f7, f8, f9, iface;
        fields >> destination >> prefix >> f3 >> f4 >> f5 >> f6 >> f7 >> f8 >> f9 >> iface;
        if (destination == std::string(32, '0') && prefix == "00" && iface != "lo") return true;
    }
    return false;
}

}  // namespace

DesktopDevice::DesktopDevice(fs::path dataDir) : dataDir_(std::move(dataDir)) {}

std::string DesktopDevice::SystemLanguage() const {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value && *value) return Culture(value).TwoLetterLanguage();
    }
    return "en";
}

std::string DesktopDevice::DeviceIdentifier() {
    if (!identifier_.empty()) return identifier_;
    const fs::path dir = dataDir_.empty() ? Paths::DataDir() : dataDir_;
    Paths::EnsureDirectory(dir);
    const fs::path file = dir / kIdentifierFile;
    std::string stored = ReadFirstLine(file);
    if (IsIdentifier(stored)) return identifier_ = stored;
    identifier_ = NewIdentifier();
    if (!WritePrivateFile(file, identifier_ + "\n"))
        Log::Error("Cannot store the device identifier in " + file.string());
    return identifier_;
}

std::string DesktopDevice::Model() const {
    const std::string vendor = ReadFirstLine("/sys/devices/virtual/dmi/id/sys_vendor");
    const std::string product = ReadFirstLine("/sys/devices/virtual/dmi/id/product_name");
    std::string model = vendor.empty() ? product : (product.empty() ? vendor : vendor + " " + product);
    if (!model.empty()) return model;
    utsname names{};
    if (uname(&names) == 0) return std::string("PC ") + names.machine;
    return "PC";
}

std::string DesktopDevice::OperatingSystem() const {
    std::string pretty;
    std::ifstream release("/etc/os-release");
    for (std::string line; std::getline(release, line);) {
        if (!line.starts_with("PRETTY_NAME=")) continue;
        pretty = line.substr(12);
        if (pretty.size() >= 2 && (pretty.front() == '"' || pretty.front() == '\'') && pretty.back() == pretty.front())
            pretty = pretty.substr(1, pretty.size() - 2);
    }
    utsname names{};
    const std::string kernel = uname(&names) == 0 ? std::string(names.sysname) + " " + names.release : "Linux";
    return pretty.empty() ? kernel : pretty + " (" + kernel + ")";
}

ScreenSize DesktopDevice::Screen() const {
    if (screen_) return *screen_;
    if (SDL_WasInit(SDL_INIT_VIDEO)) {
        SDL_DisplayMode mode;
        if (SDL_GetDesktopDisplayMode(0, &mode) == 0) return {mode.w, mode.h};
    }
    return {1080, 1920};  // the reference canvas until a window reports
}

NetworkReachability DesktopDevice::Reachability() const {
    // Read at most once a second: callers may ask every frame.
    const auto now = std::chrono::steady_clock::now();
    if (reachabilityCheckedAt_ == std::chrono::steady_clock::time_point{} ||
        now - reachabilityCheckedAt_ >= std::chrono::seconds(1)) {
        reachability_ = HasDefaultRoute() ? NetworkReachability::ViaLocalArea : NetworkReachability::NotReachable;
        reachabilityCheckedAt_ = now;
    }
    return reachability_;
}

void DesktopDevice::Poll() { NotifyReachability(Reachability()); }

fs::path DesktopDevice::TemporaryCachePath() const { return Paths::CacheDir(); }

}  // namespace platform
