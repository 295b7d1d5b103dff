#include "platform/render/DrawList.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace platform {
namespace {

Uint8 Channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

uint64_t Mix(uint64_t h, uint64_t v) {
    h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
    return h * 0xff51afd7ed558ccdull;
}

uint64_t HashBytes(uint64_t h, const void* data, size_t n) {
    const auto* p = static_cast<const unsigned char*>(data);
    size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        uint64_t v;
        std::memcpy(&v, p + i, 8);
        h = (h ^ v) * 0x100000001b3ull;
        h ^= h >> 29;
    }
    for (; i < n; ++i) h = (h ^ p[i]) * 0x100000001b3ull;
    return h;
}

bool SameClip(const SDL_Rect& a, const SDL_Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }

}  // namespace

void DrawList::Clear() {
    vertices_.clear();
    indices_.clear();
    batches_.clear();
    clip_ = {0, 0, -1, -1};
}

void DrawList::Add(const Mesh& mesh, const Affine& m, float alpha, SDL_Texture* texture, SDL_BlendMode mode) {
    if (mesh.indices.empty() || alpha <= 0) return;
    if (clip_.w == 0 || clip_.h == 0) return;  // clipped away entirely
    bool join = !batches_.empty() && batches_.back().texture == texture && batches_.back().mode == mode &&
                SameClip(batches_.back().clip, clip_);
    if (!join) {
        batches_.push_back({texture, mode, clip_, static_cast<int>(vertices_.size()), 0,
                            static_cast<int>(indices_.size()), 0});
    }
    Batch& b = batches_.back();
    int base = static_cast<int>(vertices_.size()) - b.firstVertex;
    for (auto& v : mesh.vertices) {
        Vector2 p = m.Apply(v.p);
        SDL_Vertex sv;
        sv.position = {p.x, p.y};
        sv.color = {Channel(v.c.r), Channel(v.c.g), Channel(v.c.b), Channel(v.c.a * alpha)};
        sv.tex_coord = {v.uv.x, v.uv.y};
        vertices_.push_back(sv);
    }
    for (int i : mesh.indices) indices_.push_back(base + i);
    b.vertexCount += static_cast<int>(mesh.vertices.size());
    b.indexCount += static_cast<int>(mesh.indices.size());
}

namespace {
// An untextured batch that is one axis-aligned rectangle of one colour, as
// page backgrounds and panels are; SDL fills those far faster than it
// rasterises triangles (an opaque one becomes a plain memory fill).
bool AsSolidRect(const SDL_Vertex* v, int vertexCount, int indexCount, SDL_FRect& rect, SDL_Color& color) {
    if (vertexCount != 4 || indexCount != 6) return false;
    float xs[2] = {v[0].position.x, v[0].position.x}, ys[2] = {v[0].position.y, v[0].position.y};
    for (int i = 0; i < 4; ++i) {
        const auto& c = v[i].color;
        if (c.r != v[0].color.r || c.g != v[0].color.g || c.b != v[0].color.b || c.a != v[0].color.a) return false;
        xs[0] = std::min(xs[0], v[i].position.x);
        xs[1] = std::max(xs[1], v[i].position.x);
        ys[0] = std::min(ys[0], v[i].position.y);
        ys[1] = std::max(ys[1], v[i].position.y);
    }
    for (int i = 0; i < 4; ++i) {
        bool onX = v[i].position.x == xs[0] || v[i].position.x == xs[1];
        bool onY = v[i].position.y == ys[0] || v[i].position.y == ys[1];
        if (!onX || !onY) return false;  // rotated or skewed
    }
    rect = {xs[0], ys[0], xs[1] - xs[0], ys[1] - ys[0]};
    color = v[0].color;
    return rect.w > 0 && rect.h > 0;
}
}  // namespace

void DrawList::Execute(SDL_Renderer* renderer) const {
    for (auto& b : batches_) {
        if (b.clip.w >= 0) SDL_RenderSetClipRect(renderer, &b.clip);
        else SDL_RenderSetClipRect(renderer, nullptr);
        SDL_FRect rect;
        SDL_Color color;
        if (!b.texture && AsSolidRect(vertices_.data() + b.firstVertex, b.vertexCount, b.indexCount, rect, color)) {
            SDL_SetRenderDrawBlendMode(renderer, color.a == 255 && b.mode == SDL_BLENDMODE_BLEND ? SDL_BLENDMODE_NONE : b.mode);
            SDL_SetRenderDrawColor(renderer, color.r, color.g, color.b, color.a);
            SDL_RenderFillRectF(renderer, &rect);
            continue;
        }
        if (b.texture) SDL_SetTextureBlendMode(b.texture, b.mode);
        else SDL_SetRenderDrawBlendMode(renderer, b.mode);
        SDL_RenderGeometry(renderer, b.texture, vertices_.data() + b.firstVertex, b.vertexCount,
                           indices_.data() + b.firstIndex, b.indexCount);
    }
    SDL_RenderSetClipRect(renderer, nullptr);
}

uint64_t DrawList::Hash() const {
    uint64_t h = 0xcbf29ce484222325ull;
    h = HashBytes(h, vertices_.data(), vertices_.size() * sizeof(SDL_Vertex));
    h = HashBytes(h, indices_.data(), indices_.size() * sizeof(int));
    for (auto& b : batches_) {
        h = Mix(h, reinterpret_cast<uintptr_t>(b.texture));
        h = Mix(h, static_cast<uint64_t>(b.mode));
        h = HashBytes(h, &b.clip, sizeof(b.clip));
        h = Mix(h, static_cast<uint64_t>(b.vertexCount));
    }
    return h;
}

DrawList::Stats DrawList::stats() const {
    return {batches_.size(), indices_.size() / 3, vertices_.size()};
}

}  // namespace platform
