#include "shell/friends/ShareCapture.h"

#include <algorithm>

#include "online/ShareManager.h"
#include "platform/render/Letterbox.h"
#include "platform/render/Renderer.h"

namespace Scripts::Shell {

void ShareCapture::Attach(platform::Renderer& renderer, int width, int height) {
    auto* share = Manager::ShareManager::instance;
    if (!share || width <= 0 || height <= 0) return;
    const float scale = std::min(width / platform::Letterbox::kCanvasWidth, height / platform::Letterbox::kCanvasHeight);
    share->canvasScale = [scale] { return scale; };
    share->cs = scale;
    platform::Renderer* r = &renderer;
    share->captureRegion = [r, width, height](const std::string& path, const platform::Rect& area) {
        r->RenderOffscreen(width, height, true);
        return r->SaveRegionPng(path, area);
    };
}

}  // namespace Scripts::Shell
