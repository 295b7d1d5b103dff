#include "platform/Spawn.h"

#include <cerrno>

namespace platform {

// A page cannot start programs: every outside command answers "not supported".
int Spawn(const std::vector<std::string>&, pid_t& pid, bool) {
    pid = 0;
    return ENOSYS;
}

}  // namespace platform
