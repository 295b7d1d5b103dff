#include "platform/services/SingleInstance.h"

namespace platform {

// In the browser each page is its own game: there is no other instance to
// hand a link to, and links arrive through the page's address.
std::filesystem::path SingleInstance::SocketPath() { return {}; }
bool SingleInstance::SendToRunning(const std::string&, const std::filesystem::path&) { return false; }
SingleInstance::~SingleInstance() = default;
bool SingleInstance::Listen(const std::filesystem::path&) { return false; }
void SingleInstance::Poll() {}

}  // namespace platform
