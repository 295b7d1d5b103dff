#pragma once
#include "platform/services/SingleInstance.h"
#include "shell/GameApp.h"

namespace platform {
class Scene;
}

namespace Scripts::Shell {

// Links given to the program: `wordveil LINK` delivers LINK at launch as
// the platform's link event; a window listens for the links of later starts,
// which hand theirs over and end, so one window plays them.
class LinkLauncher {
public:
    // A window start with a link while another game listens: the link goes
    // to it (true: this start should end).
    static bool HandOver(const GameApp::Options& options);

    LinkLauncher(platform::Scene& scene, const GameApp::Options& options);

private:
    platform::SingleInstance instance_;
};

}  // namespace Scripts::Shell
