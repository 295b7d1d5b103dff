// One game per user: the listening game's socket is the user's only, later
// starts hand their link over, and what arrives is checked like any outside
// input before it reaches the link inbox.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

#include "platform/services/LinkInbox.h"
#include "platform/services/SingleInstance.h"
#include "tests/platform/ScopedEnv.h"
#include "tests/platform/TempDir.h"

namespace platform {
namespace {

// Writes raw bytes to the socket, as a misbehaving local program might.
void SendRaw(const std::filesystem::path& socket, const std::string& bytes) {
    int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // Copies at most one byte less than the field holds. The structure was zeroed, so the path
    // stays terminated.
    std::strncpy(address.sun_path, socket.c_str(), sizeof address.sun_path - 1);
    ASSERT_EQ(connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    // MSG_NOSIGNAL turns a write to a closed peer into an error return; otherwise SIGPIPE would
    // end the whole test process.
    send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    close(fd);
}

TEST(SingleInstanceTest, TheFirstStartListensAndLaterStartsHandTheirLinkOver) {
    TempDir dir;
    const auto socket = dir / "wordveil.sock";
    // The inbox is shared by the process, so links left by earlier tests are drained first.
    LinkInbox::Take();
    EXPECT_FALSE(SingleInstance::SendToRunning("wordveil://play", socket)) << "nobody listens yet";
    {
        SingleInstance first;
        ASSERT_TRUE(first.Listen(socket));
        struct stat info{};
        ASSERT_EQ(stat(socket.c_str(), &info), 0);
        // Only the owner may read or write the socket, which keeps other users from connecting.
        EXPECT_EQ(info.st_mode & 0777, 0600u);
        SingleInstance second;
        EXPECT_FALSE(second.Listen(socket)) << "a second game does not take the socket";

        const std::string link = "wordveil://askfriend?veilword=IVKa e2al fuaL0e0OX30Q==&languageWord=es";
        // Sending succeeds before the listener has polled, so sender and receiver can share one
        // thread here. The link reaches the inbox only in Poll().
        EXPECT_TRUE(SingleInstance::SendToRunning(link, socket));
        first.Poll();
        EXPECT_EQ(LinkInbox::Take(), std::vector<std::string>{link});

        // Ten characters over the limit, and below a link that is valid but for one control byte.
        // Each ends in the newline that closes a message.
        SendRaw(socket, std::string(LinkInbox::kMaxLinkLength + 10, 'a') + "\n");
        SendRaw(socket, std::string("wordveil://play\x01\n"));
        first.Poll();
        EXPECT_TRUE(LinkInbox::Empty()) << "over-long and control-character links are refused";
    }
    EXPECT_FALSE(std::filesystem::exists(socket)) << "the socket goes with the game";
    // A socket left by a game that crashed is replaced.
    {
        int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, socket.c_str(), sizeof address.sun_path - 1);
        ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        // Closing a bound socket leaves its file behind with nobody listening. Listen() has to
        // tell this from the live socket above, which it must not take.
        close(fd);
        SingleInstance again;
        EXPECT_TRUE(again.Listen(socket));
    }
}

TEST(SingleInstanceTest, TheSocketLivesInThePrivateRuntimeFolder) {
    TempDir dir;
    {
        ScopedEnv runtime("XDG_RUNTIME_DIR", dir.path().c_str());
        EXPECT_EQ(SingleInstance::SocketPath(), dir / "wordveil.sock");
    }
    ScopedEnv none("XDG_RUNTIME_DIR", nullptr);
    // Without the variable another folder is used, and it must exist by the time the path is
    // returned.
    const auto path = SingleInstance::SocketPath();
    ASSERT_FALSE(path.empty());
    struct stat info{};
    // lstat() does not follow links, so a symbolic link in place of the folder fails the directory
    // check.
    ASSERT_EQ(lstat(path.parent_path().c_str(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    EXPECT_EQ(info.st_uid, getuid());
}

}  // namespace
}  // namespace platform
