#include "shell/friends/ShareCapture.h"

#include <algorithm>
#include <cmath>

#include "online/ShareManager.h"
#include "platform/Scene.h"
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
    // The frame keeps the canvas's present shape (the window's), at the same
    // scale, so the shared area is where the player sees it.
    share->captureRegion = [r, scale](const std::string& path, const platform::Rect& area) {
        const platform::Vector2 canvas = r->scene().canvasSize();
        const int w = static_cast<int>(std::lround(canvas.x * scale));
        const int h = static_cast<int>(std::lround(canvas.y * scale));
        r->RenderOffscreen(w, h, true);
        return r->SaveRegionPng(path, area);
    };
}

}  // namespace Scripts::Shell
