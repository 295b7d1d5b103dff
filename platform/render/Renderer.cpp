#include "platform/render/Renderer.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cmath>

#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/render/FrameDamage.h"
#include "platform/render/SceneDrawer.h"
#include "platform/render/TextLayouter.h"
#include "platform/render/TextureCache.h"

namespace platform {
namespace {

constexpr Uint32 kOffscreenFormat = SDL_PIXELFORMAT_RGBA32;

Uint8 Channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// The pictures kept for a software target: a frame's bytes, at least 8 MB
// (a row turned over again at 540 x 960 then finds all its pictures). A
// screen holds what it shows even beyond that (TextureCache keeps pictures
// in use); the budget keeps the pictures of the screens shown just before.
size_t TextureBudget(int width, int height) {
    return std::max<size_t>(8u << 20, static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
}

}  // namespace

struct Renderer::Target {
    SDL_Renderer* sdl = nullptr;
    // The pixels drawn on, when they are ours to keep from frame to frame:
    // an offscreen surface or a window's surface (owned with sdl when `owned`).
    SDL_Surface* surface = nullptr;
    bool owned = false;
    std::unique_ptr<TextureCache> textures;
    std::unique_ptr<SceneDrawer> drawer;
    FrameDamage damage;
    uint64_t lastHash = 0;
    int lastW = -1, lastH = -1;
    Color lastBackground, lastBar;

    Target(SDL_Renderer* renderer, DrawList& list, size_t textureBytes = TextureCache::kDefaultBytes)
        : sdl(renderer),
          textures(std::make_unique<TextureCache>(renderer, textureBytes)),
          drawer(std::make_unique<SceneDrawer>(*textures, TextLayouter::Shared(), list)) {}
    ~Target() {
        drawer.reset();
        textures.reset();
        if (surface) SDL_DestroyRenderer(sdl);
        if (owned) SDL_FreeSurface(surface);
    }
};

Renderer::Renderer(Scene& scene) : scene_(scene) {}

Renderer::~Renderer() = default;

void Renderer::AttachTarget(SDL_Renderer* target) {
    window_.reset();
    if (!target) return;
    window_ = std::make_unique<Target>(target, list_);
}

bool Renderer::AttachSurface(SDL_Surface* surface) {
    window_.reset();
    if (!surface) return true;
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    if (!sdl) {
        Log::Error(std::string("Renderer: cannot draw on the window's surface: ") + SDL_GetError());
        return false;
    }
    window_ = std::make_unique<Target>(sdl, list_, TextureBudget(surface->w, surface->h));
    window_->surface = surface;
    return true;
}

bool Renderer::Render(bool force) {
    if (!window_) return false;
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(window_->sdl, &w, &h) != 0 || w <= 0 || h <= 0) return false;
    windowBox_ = Letterbox(w, h, safeInsets);
    if (!Draw(*window_, windowBox_, force)) return false;
    // A surface is finished here; a window's renderer is presented by its caller.
    if (window_->surface) SDL_RenderFlush(window_->sdl);
    return true;
}

bool Renderer::Draw(Target& target, const Letterbox& box, bool force) {
    scene_.SetCanvasSize(box.canvasWidth(), box.canvasHeight());
    list_.Clear();
    list_.SetTarget({0, 0, box.width(), box.height()});
    list_.SetDirect(target.surface);
    target.textures->MarkFrame();
    target.drawer->Draw(scene_.root(), box);
    auto s = list_.stats();
    stats_.batches = s.batches;
    stats_.triangles = s.triangles;
    uint64_t hash = list_.Hash();
    bool sameTarget = box.width() == target.lastW && box.height() == target.lastH &&
                      background == target.lastBackground && barColor == target.lastBar;
    if (!force && sameTarget && hash == target.lastHash) {
        stats_.drawn = false;
        stats_.rects = 0;
        return false;
    }
    target.lastHash = hash;
    target.lastW = box.width();
    target.lastH = box.height();
    target.lastBackground = background;
    target.lastBar = barColor;
    SDL_Rect canvas;
    box.CanvasPixels(canvas.x, canvas.y, canvas.w, canvas.h);
    // Only a surface keeps the last frame's pixels (a window renderer's back buffer may not).
    if (!partialRedraw || !target.surface || !sameTarget) target.damage.Forget();
    auto kind = target.damage.Compare(list_.items(), canvas);
    target.damage.Remember(list_.items());
    SDL_Renderer* r = target.sdl;
    stats_.drawn = kind != FrameDamage::Kind::None;
    stats_.rects = 0;
    stats_.pixels = 0;
    drawnRects_.clear();
    if (kind == FrameDamage::Kind::None) return false;
    if (kind == FrameDamage::Kind::Full) {
        FillBars(r, box, canvas);
        stats_.rects = 1;
        stats_.pixels = static_cast<size_t>(canvas.w) * canvas.h;
        drawnRects_.push_back({0, 0, box.width(), box.height()});
        if (!list_.CoveredFirst(canvas)) Fill(r, canvas, background);
        list_.Execute(r, target.surface);
        return true;
    }
    drawnRects_ = target.damage.rects();
    for (auto& rect : target.damage.rects()) {
        ++stats_.rects;
        stats_.pixels += static_cast<size_t>(rect.w) * rect.h;
        if (!list_.CoveredFirst(rect)) Fill(r, rect, background);
        list_.Execute(r, rect, target.surface);
    }
    return true;
}

void Renderer::Fill(SDL_Renderer* r, const SDL_Rect& rect, Color color) {
    if (rect.w <= 0 || rect.h <= 0) return;
    SDL_RenderSetClipRect(r, nullptr);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r, Channel(color.r), Channel(color.g), Channel(color.b), 255);
    SDL_RenderFillRect(r, &rect);
}

// The target outside the canvas: bars left and right, or above and below.
void Renderer::FillBars(SDL_Renderer* r, const Letterbox& box, const SDL_Rect& c) {
    int w = box.width(), h = box.height();
    Fill(r, {0, 0, c.x, h}, barColor);
    Fill(r, {c.x + c.w, 0, w - c.x - c.w, h}, barColor);
    Fill(r, {c.x, 0, c.w, c.y}, barColor);
    Fill(r, {c.x, c.y + c.h, c.w, h - c.y - c.h}, barColor);
}

bool Renderer::RenderOffscreen(int width, int height, bool force) {
    if (width <= 0 || height <= 0 || width > 8192 || height > 8192) {
        Log::Error("Renderer: bad offscreen size " + std::to_string(width) + "x" + std::to_string(height));
        return false;
    }
    if (!offscreen_ || offscreen_->surface->w != width || offscreen_->surface->h != height) {
        offscreen_.reset();
        // Bytes in the order a PNG keeps them, so saving a frame needs no converted copy of it.
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, kOffscreenFormat);
        if (!surface) {
            Log::Error(std::string("Renderer: cannot make an offscreen surface: ") + SDL_GetError());
            return false;
        }
        SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
        if (!sdl) {
            Log::Error(std::string("Renderer: cannot make a software renderer: ") + SDL_GetError());
            SDL_FreeSurface(surface);
            return false;
        }
        auto t = std::make_unique<Target>(sdl, list_, TextureBudget(width, height));
        t->surface = surface;
        t->owned = true;
        offscreen_ = std::move(t);
    }
    offscreenBox_ = Letterbox(width, height);
    if (!Draw(*offscreen_, offscreenBox_, force)) return true;  // unchanged: the last pixels stand
    SDL_RenderPresent(offscreen_->sdl);
    return true;
}

bool Renderer::SavePng(const std::string& path, int width, int height) {
    if (!RenderOffscreen(width, height)) return false;
    if (IMG_SavePNG(offscreen_->surface, path.c_str()) != 0) {
        Log::Error("Renderer: cannot write " + path + ": " + IMG_GetError());
        return false;
    }
    return true;
}

bool Renderer::SaveRegionPng(const std::string& path, const Rect& canvasRect) {
    if (!offscreen_) return false;
    Vector2 a = offscreenBox_.ToScreen({canvasRect.x, canvasRect.yMax()});
    Vector2 b = offscreenBox_.ToScreen({canvasRect.xMax(), canvasRect.y});
    SDL_Rect src{static_cast<int>(std::floor(a.x)), static_cast<int>(std::floor(a.y)), 0, 0};
    src.w = static_cast<int>(std::ceil(b.x)) - src.x;
    src.h = static_cast<int>(std::ceil(b.y)) - src.y;
    SDL_Rect all{0, 0, offscreen_->surface->w, offscreen_->surface->h};
    SDL_Rect clipped;
    if (!SDL_IntersectRect(&src, &all, &clipped)) return false;
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, clipped.w, clipped.h, 32, kOffscreenFormat);
    if (!out) return false;
    SDL_BlitSurface(offscreen_->surface, &clipped, out, nullptr);
    bool ok = IMG_SavePNG(out, path.c_str()) == 0;
    if (!ok) Log::Error("Renderer: cannot write " + path + ": " + IMG_GetError());
    SDL_FreeSurface(out);
    return ok;
}

Color Renderer::ReadPixel(int x, int y) const {
    if (!offscreen_ || !offscreen_->surface) return Color::Clear();
    SDL_Surface* s = offscreen_->surface;
    if (x < 0 || y < 0 || x >= s->w || y >= s->h) return Color::Clear();
    Uint32 px = reinterpret_cast<const Uint32*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch)[x];
    Uint8 r, g, b, a;
    SDL_GetRGBA(px, s->format, &r, &g, &b, &a);
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}

SDL_Surface* Renderer::offscreenSurface() const { return offscreen_ ? offscreen_->surface : nullptr; }

}  // namespace platform
