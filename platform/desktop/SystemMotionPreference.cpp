#include "platform/SystemMotionPreference.h"

#include <cstdio>
#include <string>

namespace platform {

namespace {
bool Read() {
    // A fixed command line: nothing from outside reaches the shell.
    FILE* pipe = popen("gsettings get org.gnome.desktop.interface enable-animations 2>/dev/null", "r");
    if (!pipe) return false;
    char buffer[32] = {};
    const bool got = std::fgets(buffer, sizeof buffer, pipe) != nullptr;
    pclose(pipe);
    return got && std::string(buffer).rfind("false", 0) == 0;
}
}  // namespace

bool SystemMotionPreference::AnimationsOff() {
    static const bool off = Read();
    return off;
}

}  // namespace platform
