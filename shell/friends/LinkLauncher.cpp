#include "shell/friends/LinkLauncher.h"

#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/services/LinkInbox.h"

namespace Scripts::Shell {

bool LinkLauncher::HandOver(const GameApp::Options& options) {
    if (options.headless || options.link.empty()) return false;
    if (!platform::SingleInstance::SendToRunning(options.link)) return false;
    platform::Log::Info("The running game plays " + options.link);
    return true;
}

LinkLauncher::LinkLauncher(platform::Scene& scene, const GameApp::Options& options) {
    if (!options.link.empty()) platform::LinkInbox::Push(options.link);
    // Headless runs (tests, tools) never take links of other starts.
    if (options.headless || !instance_.Listen()) return;
    platform::SingleInstance* instance = &instance_;
    scene.AddLateStep([instance] { instance->Poll(); });
}

}  // namespace Scripts::Shell
