#pragma once
#include <SDL2/SDL_rect.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Math.h"
#include "platform/render/DrawList.h"
#include "platform/render/Letterbox.h"

struct SDL_Renderer;
struct SDL_Surface;

namespace platform {

class Scene;
class TextureCache;
class TextLayouter;

// Draws a scene's element tree. One drawing path serves both targets: a
// window's SDL renderer, and an offscreen software renderer on a surface
// (no display needed) for screenshots and headless runs, so a screenshot
// shows exactly what a player sees. The canvas takes the target's shape
// (see Letterbox; drawing gives the scene that size): the canvas area is
// cleared to `background`, what lies outside it to `barColor`.
class Renderer {
public:
    struct FrameStats {
        size_t batches = 0, triangles = 0;
        bool drawn = false;
        // Rectangles redrawn (1 for a whole frame) and the pixels inside them.
        size_t rects = 0, pixels = 0;
    };

    explicit Renderer(Scene& scene);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    Color background = Color::White();
    Color barColor = Color::Black();
    // On an offscreen target, redraw only the rectangles that changed since
    // the last frame (the pixels are the same as a whole redraw's).
    bool partialRedraw = true;
    // The window's edges the canvas keeps clear of, in pixels (a phone's notch).
    SafeInsets safeInsets;

    // Draws on a window's renderer (not owned; nullptr detaches). Its frames
    // are drawn whole (its back buffer need not keep the last one).
    void AttachTarget(SDL_Renderer* target);
    // Draws on a window's surface (not owned; nullptr detaches) with the
    // offscreen path's software rasteriser: the surface keeps the last frame,
    // so only what changed is redrawn (drawnRects() says where).
    bool AttachSurface(SDL_Surface* surface);
    // Draws the scene on the attached target. Unless `force`, a frame equal
    // to the last one drawn is skipped (false: nothing was drawn; the
    // caller need not present).
    bool Render(bool force = false);
    // Where the last frame drawn changed the target, in target pixels.
    const std::vector<SDL_Rect>& drawnRects() const { return drawnRects_; }

    // Draws the scene offscreen at width x height; the pixels stay readable
    // until the next offscreen frame. Unless `force`, a frame equal to the
    // last one is not drawn again (as on the window).
    bool RenderOffscreen(int width = 540, int height = 960, bool force = true);
    // Renders the current frame offscreen and writes a PNG.
    bool SavePng(const std::string& path, int width = 540, int height = 960);
    // Writes the part of the last offscreen frame covering `canvasRect`
    // (layout units) as a PNG (share pictures).
    bool SaveRegionPng(const std::string& path, const Rect& canvasRect);
    // A pixel of the last offscreen frame (transparent black outside it).
    Color ReadPixel(int x, int y) const;
    SDL_Surface* offscreenSurface() const;

    // Letterbox of the attached target at its last frame (input uses it).
    const Letterbox& letterbox() const { return windowBox_; }
    const FrameStats& lastFrame() const { return stats_; }
    Scene& scene() const { return scene_; }

private:
    struct Target;
    bool Draw(Target& target, const Letterbox& box, bool force);
    static void Fill(SDL_Renderer* r, const SDL_Rect& rect, Color color);
    void FillBars(SDL_Renderer* r, const Letterbox& box, const SDL_Rect& canvas);

    Scene& scene_;
    std::unique_ptr<Target> window_;
    std::unique_ptr<Target> offscreen_;
    Letterbox windowBox_;
    Letterbox offscreenBox_;
    DrawList list_;
    FrameStats stats_;
    std::vector<SDL_Rect> drawnRects_;
};

}  // namespace platform
