#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace platform {

// One running game per user: the first start listens on a local socket,
// later starts hand their link to it and exit. The socket sits in the
// user's runtime folder ($XDG_RUNTIME_DIR, else a 0700 folder of our own
// under /tmp) with mode 0600. What arrives is outside input: one link of
// at most LinkInbox::kMaxLinkLength bytes per connection, checked by the
// inbox before it is queued.
class SingleInstance {
public:
    // The socket's path; empty when no safe folder can be had (a /tmp
    // folder of that name that is not ours, or not 0700).
    static std::filesystem::path SocketPath();

    // Sends `link` to the running game. False when none listens.
    static bool SendToRunning(const std::string& link, const std::filesystem::path& socket = SocketPath());

    SingleInstance() = default;
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // Starts listening (a stale socket left by a crash is replaced). False
    // when another game listens already or the socket cannot be made.
    bool Listen(const std::filesystem::path& socket = SocketPath());
    // Accepts waiting connections and queues their links in the LinkInbox.
    // Never blocks for long: a connection has a short time to send.
    void Poll();
    bool Listening() const { return fd_ >= 0; }

private:
    int fd_ = -1;
    std::filesystem::path path_;
};

}  // namespace platform
