#pragma once
// Two offscreen renderers over one scene: one redraws only what changed
// since its last frame, the other always draws the whole frame. Compare()
// renders both and tells where their pixels differ.
#include <SDL2/SDL.h>

#include <cstring>
#include <string>

#include "platform/Scene.h"
#include "platform/render/Renderer.h"

namespace testing_support {

class RedrawCheck {
public:
    RedrawCheck(platform::Scene& scene, int width, int height)
        : partial_(scene), whole_(scene), width_(width), height_(height) {
        whole_.partialRedraw = false;
    }

    // "" when both frames have the same pixels, else the first difference.
    std::string Compare() {
        if (!partial_.RenderOffscreen(width_, height_) || !whole_.RenderOffscreen(width_, height_))
            return "no frame";
        ++frames_;
        const auto& stats = partial_.lastFrame();
        if (stats.drawn && stats.pixels < static_cast<size_t>(width_) * height_) ++partialFrames_;
        SDL_Surface* a = partial_.offscreenSurface();
        SDL_Surface* b = whole_.offscreenSurface();
        for (int y = 0; y < height_; ++y) {
            const auto* ra = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(a->pixels) + y * a->pitch);
            const auto* rb = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(b->pixels) + y * b->pitch);
            if (std::memcmp(ra, rb, static_cast<size_t>(width_) * 4) == 0) continue;
            int x = 0;
            while (ra[x] == rb[x]) ++x;
            char buf[160];
            std::snprintf(buf, sizeof(buf), "frame %d: pixel (%d, %d) is %08x redrawn in part, %08x drawn whole", frames_, x,
                          y, ra[x], rb[x]);
            return buf;
        }
        return "";
    }
    // Frames where the partial renderer redrew less than the whole target.
    int partialFrames() const { return partialFrames_; }
    int frames() const { return frames_; }
    // What the partial renderer redrew in the last frame compared.
    const platform::Renderer::FrameStats& partialFrame() const { return partial_.lastFrame(); }

private:
    platform::Renderer partial_, whole_;
    int width_, height_;
    int frames_ = 0, partialFrames_ = 0;
};

}  // namespace testing_support
