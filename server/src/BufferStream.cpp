#include "server/src/BufferStream.h"

#include <cstring>

namespace server {

BufferStream::BufferStream(const std::string& request, std::string remoteIp, int remotePort, std::string localIp,
                           int localPort, int fd)
    : in_(request),
      remoteIp_(std::move(remoteIp)),
      remotePort_(remotePort),
      localIp_(std::move(localIp)),
      localPort_(localPort),
      fd_(fd) {}

ssize_t BufferStream::read(char* ptr, size_t size) {
    if (offset_ >= in_.size()) return -1;  // past the request: never the socket
    size_t n = std::min(size, in_.size() - offset_);
    std::memcpy(ptr, in_.data() + offset_, n);
    offset_ += n;
    return static_cast<ssize_t>(n);
}

ssize_t BufferStream::write(const char* ptr, size_t size) {
    if (!discard_) out_.append(ptr, size);
    return static_cast<ssize_t>(size);
}

void BufferStream::get_remote_ip_and_port(std::string& ip, int& port) const {
    ip = remoteIp_;
    port = remotePort_;
}

void BufferStream::get_local_ip_and_port(std::string& ip, int& port) const {
    ip = localIp_;
    port = localPort_;
}

}  // namespace server
