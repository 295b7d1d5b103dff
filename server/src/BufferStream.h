#pragma once
#include <httplib.h>

#include <string>

namespace server {

// httplib's view of one complete request: reads come from its bytes only
// (never from the socket, so nothing can wait on a slow client), writes
// collect the answer.
class BufferStream final : public httplib::Stream {
public:
    BufferStream(const std::string& request, std::string remoteIp, int remotePort, std::string localIp, int localPort,
                 int fd);
    size_t Consumed() const { return offset_; }
    std::string& Output() { return out_; }
    // Writes are dropped from now on (the answer is deferred).
    void Discard() { discard_ = true; }

    bool is_readable() const override { return offset_ < in_.size(); }
    bool is_writable() const override { return true; }
    ssize_t read(char* ptr, size_t size) override;
    ssize_t write(const char* ptr, size_t size) override;
    void get_remote_ip_and_port(std::string& ip, int& port) const override;
    void get_local_ip_and_port(std::string& ip, int& port) const override;
    socket_t socket() const override { return fd_; }

private:
    const std::string& in_;
    std::string remoteIp_;
    int remotePort_;
    std::string localIp_;
    int localPort_;
    int fd_;
    size_t offset_ = 0;
    std::string out_;
    bool discard_ = false;
};

}  // namespace server
