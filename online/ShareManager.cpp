#include "online/ShareManager.h"

#include "platform/Log.h"

namespace Scripts::Manager {

bool ShareManager::CaptureRegion(const std::string& path, const platform::Rect& canvasRect) {
    if (!captureRegion) {
        platform::Log::Warning("Share picture not taken: no screen capture available");
        return false;
    }
    return captureRegion(path, canvasRect);
}

void ShareManager::NativeShare(const Request& request, Answer answer) {
    if (sheet) {
        sheet(request, std::move(answer));
        return;
    }
    platform::Log::Info("Share: " + request.url);
    if (answer) answer("shared", "Desktop");
}

}  // namespace Scripts::Manager
