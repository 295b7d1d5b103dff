#include "platform/services/SingleInstance.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/Log.h"
#include "platform/services/LinkInbox.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

constexpr const char* kSocketName = "wordveil.sock";
constexpr int kReadTimeoutMs = 200;

std::optional<sockaddr_un> Address(const fs::path& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string text = path.string();
    if (text.empty() || text.size() >= sizeof(address.sun_path)) return std::nullopt;
    std::memcpy(address.sun_path, text.c_str(), text.size() + 1);
    return address;
}

// A folder that only this user can enter: made 0700 if missing; an
// existing one must be a real folder owned by us with no access for others.
bool PrivateFolder(const fs::path& folder) {
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return false;
    struct stat info{};
    if (lstat(folder.c_str(), &info) != 0) return false;
    return S_ISDIR(info.st_mode) && info.st_uid == getuid() && (info.st_mode & 077) == 0;
}

bool WriteAll(int fd, const std::string& data) {
    size_t sent = 0;
    while (sent < data.size()) {
        ssize_t n = send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        sent += static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

fs::path SingleInstance::SocketPath() {
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime == '/') {
        struct stat info{};
        if (stat(runtime, &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == getuid())
            return fs::path(runtime) / kSocketName;
    }
    const fs::path folder = fs::path("/tmp") / ("wordveil-" + std::to_string(getuid()));
    if (!PrivateFolder(folder)) {
        Log::Warning("single instance: " + folder.string() + " is not a private folder of this user; not used");
        return {};
    }
    return folder / kSocketName;
}

bool SingleInstance::SendToRunning(const std::string& link, const fs::path& socket) {
    auto address = Address(socket);
    if (!address) return false;
    int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    bool ok = connect(fd, reinterpret_cast<sockaddr*>(&*address), sizeof *address) == 0 && WriteAll(fd, link + "\n");
    close(fd);
    return ok;
}

SingleInstance::~SingleInstance() {
    if (fd_ < 0) return;
    close(fd_);
    unlink(path_.c_str());
}

bool SingleInstance::Listen(const fs::path& socket) {
    auto address = Address(socket);
    if (!address || fd_ >= 0) return false;
    // Someone answers there: another game runs.
    if (SendToRunning("", socket)) return false;
    struct stat info{};
    if (lstat(socket.c_str(), &info) == 0) {
        if (!S_ISSOCK(info.st_mode) || info.st_uid != getuid()) {
            Log::Warning("single instance: " + socket.string() + " is not our socket; links from other starts are off");
            return false;
        }
        unlink(socket.c_str());  // left behind by a game that crashed
    }
    int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) return false;
    // Made 0600 from the start: no moment in which others could connect.
    const mode_t old = umask(0177);
    const bool bound = bind(fd, reinterpret_cast<sockaddr*>(&*address), sizeof *address) == 0;
    umask(old);
    if (!bound || chmod(socket.c_str(), 0600) != 0 || listen(fd, 8) != 0) {
        Log::Warning("single instance: cannot listen on " + socket.string() + ": " + std::strerror(errno));
        close(fd);
        return false;
    }
    fd_ = fd;
    path_ = socket;
    return true;
}

void SingleInstance::Poll() {
    if (fd_ < 0) return;
    for (int accepted = 0; accepted < 8; ++accepted) {
        int client = accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0) return;
        // Only our own user may hand us links.
        ucred peer{};
        socklen_t size = sizeof peer;
        if (getsockopt(client, SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0 || peer.uid != getuid()) {
            Log::Warning("single instance: refused a connection from another user");
            close(client);
            continue;
        }
        std::string data;
        char buffer[1024];
        while (data.size() <= LinkInbox::kMaxLinkLength + 1) {
            pollfd wait{client, POLLIN, 0};
            if (::poll(&wait, 1, kReadTimeoutMs) <= 0) break;
            ssize_t n = read(client, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            data.append(buffer, static_cast<size_t>(n));
            if (data.find('\n') != std::string::npos) break;
        }
        close(client);
        if (auto end = data.find('\n'); end != std::string::npos) data.resize(end);
        if (!data.empty()) LinkInbox::Push(data);  // checked there
    }
}

}  // namespace platform
