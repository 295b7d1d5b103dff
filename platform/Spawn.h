#pragma once
#include <string>
#include <vector>

#include <sys/types.h>

namespace platform {

// Starts `argv[0]` (looked up on PATH) with `argv`, never through a shell,
// with default signal handling and nothing blocked whatever the game has set
// up for itself. `quiet` sends its standard streams to /dev/null. Answers 0
// and the child's pid, or the errno of the failure.
int Spawn(const std::vector<std::string>& argv, pid_t& pid, bool quiet);

}  // namespace platform
