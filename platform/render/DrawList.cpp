#include "platform/render/DrawList.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/render/PixelRect.h"
#include "platform/render/SurfaceFill.h"
#include "platform/render/TextureBlit.h"
#include "platform/render/TextureTriangle.h"
#include "platform/render/TriangleFill.h"

namespace platform {
namespace {


// Clamps first, then rounds to nearest: 0.5 gives 127.5 + 0.5 = 128.
Uint8 Channel(float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

// Folds one value into a running hash; the result depends on the order of the values.
uint64_t Mix(uint64_t h, uint64_t v) {
    h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
    return h * 0xff51afd7ed558ccdull;
}

// Takes eight bytes at a time and the remainder singly: 20 bytes are two words and four single
// bytes. memcpy lets the data start at any alignment.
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

// An untextured run of vertices that is one axis-aligned rectangle of one
// colour, as page backgrounds and panels are; SDL fills those far faster
// than it rasterises triangles (an opaque one becomes a plain memory fill).
bool AsSolidRect(const SDL_Vertex* v, int vertexCount, int indexCount, SDL_FRect& rect, SDL_Color& color) {
    if (vertexCount != 4 || indexCount != 6) return false;
    // Element 0 is the lowest coordinate found, element 1 the highest.
    float xs[2] = {v[0].position.x, v[0].position.x}, ys[2] = {v[0].position.y, v[0].position.y};
    for (int i = 0; i < 4; ++i) {
        const auto& c = v[i].color;
        if (c.r != v[0].color.r || c.g != v[0].color.g || c.b != v[0].color.b || c.a != v[0].color.a) return false;
        xs[0] = std::min(xs[0], v[i].position.x);
        xs[1] = std::max(xs[1], v[i].position.x);
        ys[0] = std::min(ys[0], v[i].position.y);
        ys[1] = std::max(ys[1], v[i].position.y);
    }
    // Each corner has to sit on an extreme in both x and y. A square turned by 45 degrees has its
    // corners halfway along the sides of its box and fails.
    for (int i = 0; i < 4; ++i) {
        bool onX = v[i].position.x == xs[0] || v[i].position.x == xs[1];
        bool onY = v[i].position.y == ys[0] || v[i].position.y == ys[1];
        if (!onX || !onY) return false;  // rotated or skewed
    }
    rect = {xs[0], ys[0], xs[1] - xs[0], ys[1] - ys[0]};
    color = v[0].color;
    // A rectangle with no width or height is refused, so it goes on as triangles.
    return rect.w > 0 && rect.h > 0;
}

// Fills `rect` in one colour; an opaque colour drawn blended needs no blending.
// A translucent one is blended straight into `direct` (the target's surface,
// when there is one) once SDL has drawn what came before.
void FillSolid(SDL_Renderer* renderer, SDL_Surface* direct, const SDL_Rect& clip, const SDL_FRect& rect, SDL_Color color,
               SDL_BlendMode mode) {
    if (direct && mode == SDL_BLENDMODE_BLEND && color.a < 255) {
        // Whole pixels as SDL's software renderer takes them: truncated, at least one.
        SDL_Rect r{static_cast<int>(rect.x), static_cast<int>(rect.y), std::max(static_cast<int>(rect.w), 1),
                   std::max(static_cast<int>(rect.h), 1)};
        SDL_RenderFlush(renderer);
        if (SurfaceFill::Blend(direct, r, clip, color)) return;
    }
    SDL_SetRenderDrawBlendMode(renderer, color.a == 255 && mode == SDL_BLENDMODE_BLEND ? SDL_BLENDMODE_NONE : mode);
    SDL_SetRenderDrawColor(renderer, color.r, color.g, color.b, color.a);
    SDL_RenderFillRectF(renderer, &rect);
}

bool SameColor(SDL_Color a, SDL_Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

// Whether the six indices at `i` are the quad of corners q..q+3 as two triangles 0-1-2 and 0-2-3.
bool QuadAt(const int* i, int q) {
    return i[0] == q && i[1] == q + 1 && i[2] == q + 2 && i[3] == q && i[4] == q + 2 && i[5] == q + 3;
}

bool Whole(float v) { return v == std::floor(v); }

// Whether a textured quad is a 1:1 copy of texture pixels to whole target
// pixels (a clipped copy then gives exactly the pixels of a whole one).
bool PlainCopy(const SDL_Vertex* v, int tw, int th) {
    float x0 = v[0].position.x, x1 = x0, y0 = v[0].position.y, y1 = y0;
    float u0 = v[0].tex_coord.x, u1 = u0, w0 = v[0].tex_coord.y, w1 = w0;
    for (int i = 1; i < 4; ++i) {
        x0 = std::min(x0, v[i].position.x), x1 = std::max(x1, v[i].position.x);
        y0 = std::min(y0, v[i].position.y), y1 = std::max(y1, v[i].position.y);
        u0 = std::min(u0, v[i].tex_coord.x), u1 = std::max(u1, v[i].tex_coord.x);
        w0 = std::min(w0, v[i].tex_coord.y), w1 = std::max(w1, v[i].tex_coord.y);
    }
    for (int i = 0; i < 4; ++i) {
        bool onX = v[i].position.x == x0 || v[i].position.x == x1;
        bool onY = v[i].position.y == y0 || v[i].position.y == y1;
        if (!onX || !onY) return false;
    }
    if (!Whole(x0) || !Whole(y0) || !Whole(x1) || !Whole(y1)) return false;
    // Half of a 64 pixel wide texture (u from 0 to 0.5) has to span exactly 32 target pixels. Only
    // extents are compared, so a mirrored quad passes too.
    return (u1 - u0) * tw == x1 - x0 && (w1 - w0) * th == y1 - y0;
}

// A mesh of quads (each 4 corners, two triangles 0-1-2 and 0-2-3) that are
// all plain copies.
bool PlainCopies(const SDL_Vertex* v, int vertexCount, const std::vector<int>& indices, SDL_Texture* texture) {
    // Eight vertices are two quads and need exactly twelve indices.
    if (vertexCount % 4 != 0 || indices.size() != static_cast<size_t>(vertexCount / 4 * 6)) return false;
    int tw = 0, th = 0;
    if (SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th) != 0) return false;
    for (int q = 0; q < vertexCount / 4; ++q) {
        int b = q * 4;
        // Quad q has to use corners 4q to 4q+3, so quads that share corners or come in another
        // order are refused.
        if (!QuadAt(indices.data() + q * 6, b) || !PlainCopy(v + b, tw, th)) return false;
    }
    return true;
}

// The texels and target position of a plain copy, taken as SDL's software
// renderer takes a textured rectangle (texture coordinates times the size,
// cut to whole texels); false when its copy would not be 1:1 there, or its
// corners differ in colour.
bool CopyRects(const SDL_Vertex* v, int tw, int th, SDL_Rect& src, SDL_Point& at) {
    for (int i = 1; i < 4; ++i) {
        const auto& c = v[i].color;
        if (c.r != v[0].color.r || c.g != v[0].color.g || c.b != v[0].color.b || c.a != v[0].color.a) return false;
    }
    // Corners top-left, top-right, bottom-right, bottom-left, as SceneDrawer makes them.
    const SDL_Vertex &tl = v[0], &br = v[2];
    if (!(tl.position.x < br.position.x && tl.position.y < br.position.y)) return false;
    src.x = static_cast<int>(tl.tex_coord.x * static_cast<float>(tw));
    src.y = static_cast<int>(tl.tex_coord.y * static_cast<float>(th));
    src.w = static_cast<int>(br.tex_coord.x * static_cast<float>(tw)) - src.x;
    src.h = static_cast<int>(br.tex_coord.y * static_cast<float>(th)) - src.y;
    at = {static_cast<int>(tl.position.x), static_cast<int>(tl.position.y)};
    return src.w == static_cast<int>(br.position.x) - at.x && src.h == static_cast<int>(br.position.y) - at.y;
}

// Whether Run maps every triangle of a textured mesh straight into `direct`
// (TextureTriangle: one colour per triangle, a layout and texture it reads).
bool MappedStraight(const SDL_Surface* direct, const SDL_Vertex* v, const std::vector<int>& indices, SDL_Texture* texture,
                    SDL_BlendMode mode) {
    int tw = 0, th = 0;
    if (!direct || mode != SDL_BLENDMODE_BLEND || !TextureBlit::Readable(texture, tw, th)) return false;
    for (size_t i = 0; i + 3 <= indices.size(); i += 3) {
        const SDL_Vertex &a = v[indices[i]], &b = v[indices[i + 1]], &c = v[indices[i + 2]];
        if (!SameColor(a.color, b.color) || !SameColor(a.color, c.color) || !TextureBlit::RowFor(direct, a.color)) return false;
        for (const SDL_Vertex* p : {&a, &b, &c})
            if (!std::isfinite(p->position.x) || !std::isfinite(p->position.y) || !std::isfinite(p->tex_coord.x) ||
                !std::isfinite(p->tex_coord.y))
                return false;
    }
    return true;
}

}  // namespace

// Also drops the clip rectangle (negative width means none); target_ stays as it was set.
void DrawList::Clear() {
    vertices_.clear();
    indices_.clear();
    batches_.clear();
    items_.clear();
    clip_ = {0, 0, -1, -1};
}

void DrawList::Add(const Mesh& mesh, const Affine& m, float alpha, SDL_Texture* texture, SDL_BlendMode mode) {
    if (mesh.indices.empty() || alpha <= 0) return;
    if (clip_.w == 0 || clip_.h == 0) return;  // clipped away entirely
    bool join = !batches_.empty() && batches_.back().texture == texture && batches_.back().mode == mode &&
                SameClip(batches_.back().clip, clip_);
    if (!join) {
        batches_.push_back({texture, mode, clip_, static_cast<int>(vertices_.size()), 0,
                            static_cast<int>(indices_.size()), 0, {0, 0, 0, 0}});
    }
    Batch& b = batches_.back();
    int first = static_cast<int>(vertices_.size());
    int base = first - b.firstVertex;
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (auto& v : mesh.vertices) {
        Vector2 p = m.Apply(v.p);
        SDL_Vertex sv;
        sv.position = {p.x, p.y};
        sv.color = {Channel(v.c.r), Channel(v.c.g), Channel(v.c.b), Channel(v.c.a * alpha)};
        sv.tex_coord = {v.uv.x, v.uv.y};
        vertices_.push_back(sv);
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    for (int i : mesh.indices) indices_.push_back(base + i);
    int count = static_cast<int>(mesh.vertices.size());
    b.vertexCount += count;
    b.indexCount += static_cast<int>(mesh.indices.size());

    Item item;
    // A pixel either side of the vertices' box: whatever the rasteriser's rounding, nothing lands outside.
    SDL_Rect box{0, 0, 0, 0};
    if (x1 >= x0 && std::fabs(x0) < 1e7f && std::fabs(y0) < 1e7f && std::fabs(x1) < 1e7f && std::fabs(y1) < 1e7f) {
        box.x = static_cast<int>(std::floor(x0)) - 1;
        box.y = static_cast<int>(std::floor(y0)) - 1;
        box.w = static_cast<int>(std::ceil(x1)) + 1 - box.x;
        box.h = static_cast<int>(std::ceil(y1)) + 1 - box.y;
    }
    item.bounds = PixelRect::Intersect(PixelRect::Intersect(box, clip_.w >= 0 ? clip_ : target_), target_);
    uint64_t serial = texture ? reinterpret_cast<uintptr_t>(SDL_GetTextureUserData(texture)) : 0;
    uint64_t h = HashBytes(0xcbf29ce484222325ull, vertices_.data() + first, count * sizeof(SDL_Vertex));
    h = HashBytes(h, mesh.indices.data(), mesh.indices.size() * sizeof(int));
    h = Mix(h, texture ? serial + 1 : 0);
    h = Mix(h, static_cast<uint64_t>(mode));
    h = HashBytes(h, &clip_, sizeof(clip_));
    item.hash = h;
    item.batch = static_cast<int>(batches_.size()) - 1;
    item.firstVertex = first;
    item.vertexCount = count;
    item.indexCount = static_cast<int>(mesh.indices.size());
    item.clipExact = !texture || PlainCopies(vertices_.data() + first, count, mesh.indices, texture) ||
                     MappedStraight(direct_, vertices_.data() + first, mesh.indices, texture, mode);
    items_.push_back(item);
    b.bounds = PixelRect::Union(b.bounds, item.bounds);
}

void DrawList::Run(SDL_Renderer* renderer, SDL_Surface* direct, const Batch& b, const SDL_Rect& clip) const {
    SDL_RenderSetClipRect(renderer, &clip);
    SDL_FRect rect;
    SDL_Color color;
    if (!b.texture && AsSolidRect(vertices_.data() + b.firstVertex, b.vertexCount, b.indexCount, rect, color)) {
        FillSolid(renderer, direct, clip, rect, color, b.mode);
        return;
    }
    int tw = 0, th = 0;
    if (b.texture) {
        SDL_SetTextureBlendMode(b.texture, b.mode);
        const bool copies = direct && b.mode == SDL_BLENDMODE_BLEND && SDL_QueryTexture(b.texture, nullptr, nullptr, &tw, &th) == 0;
        if (!copies) {
            SDL_RenderGeometry(renderer, b.texture, vertices_.data() + b.firstVertex, b.vertexCount,
                               indices_.data() + b.firstIndex, b.indexCount);
            return;
        }
    }
    // Every one-colour rectangle becomes a fill and every 1:1 picture a direct
    // copy (where the target allows); the rest are triangles, all in order.
    const SDL_Vertex* v = vertices_.data() + b.firstVertex;
    const int* idx = indices_.data() + b.firstIndex;
    int pending = -1;
    auto flush = [&](int end) {
        if (pending < 0) return;
        SDL_SetRenderDrawBlendMode(renderer, b.mode);
        SDL_RenderGeometry(renderer, b.texture, v, b.vertexCount, idx + pending, end - pending);
        pending = -1;
    };
    auto drawn = [&](int i, int q) {
        if (!b.texture) {
            if (!AsSolidRect(v + q, 4, 6, rect, color)) return false;
            flush(i);
            FillSolid(renderer, direct, clip, rect, color, b.mode);
            return true;
        }
        SDL_Rect src;
        SDL_Point at;
        if (!PlainCopy(v + q, tw, th) || !CopyRects(v + q, tw, th, src, at)) return false;
        flush(i);
        SDL_RenderFlush(renderer);  // what SDL has queued goes first
        return TextureBlit::Blend(direct, clip, b.texture, src, at, v[q].color) ||
               SDL_RenderGeometry(renderer, b.texture, v, b.vertexCount, idx + i, 6) == 0;
    };
    // A one-colour triangle is filled row by row straight into the target.
    auto filled = [&](int i) {
        if (b.texture || !direct) return false;
        const SDL_Vertex &a = v[idx[i]], &c = v[idx[i + 1]], &d = v[idx[i + 2]];
        if (!SameColor(a.color, c.color) || !SameColor(a.color, d.color)) return false;
        flush(i);
        SDL_RenderFlush(renderer);
        const SDL_FPoint corners[3] = {a.position, c.position, d.position};
        return TriangleFill::Fill(direct, clip, corners, a.color, b.mode) ||
               (SDL_SetRenderDrawBlendMode(renderer, b.mode), SDL_RenderGeometry(renderer, nullptr, v, b.vertexCount, idx + i, 3)) == 0;
    };
    // A textured triangle in one colour (turned, stretched or cut) is mapped
    // row by row into the target, when the batch's picture can be read.
    int readW = 0, readH = 0;
    const bool mappable = b.texture && TextureBlit::Readable(b.texture, readW, readH);
    auto mapped = [&](int i) {
        if (!mappable) return false;
        const SDL_Vertex &a = v[idx[i]], &c = v[idx[i + 1]], &d = v[idx[i + 2]];
        if (!SameColor(a.color, c.color) || !SameColor(a.color, d.color)) return false;
        flush(i);
        SDL_RenderFlush(renderer);
        const SDL_FPoint corners[3] = {a.position, c.position, d.position};
        const SDL_FPoint uv[3] = {a.tex_coord, c.tex_coord, d.tex_coord};
        return TextureTriangle::Blend(direct, clip, b.texture, corners, uv, a.color);
    };
    for (int i = 0; i < b.indexCount;) {
        int q = idx[i];
        bool quad = i + 6 <= b.indexCount && q + 4 <= b.vertexCount && QuadAt(idx + i, q);
        if (quad && drawn(i, q)) {
            i += 6;
            continue;
        }
        if (i + 3 <= b.indexCount && (filled(i) || mapped(i))) {
            i += 3;
            continue;
        }
        if (pending < 0) pending = i;
        i += 3;
    }
    flush(b.indexCount);
}

void DrawList::Execute(SDL_Renderer* renderer, SDL_Surface* direct) const { Execute(renderer, target_, direct); }

void DrawList::Execute(SDL_Renderer* renderer, const SDL_Rect& area, SDL_Surface* direct) const {
    for (auto& b : batches_) {
        if (PixelRect::Intersect(b.bounds, area).w == 0) continue;
        SDL_Rect clip = PixelRect::Intersect(b.clip.w >= 0 ? b.clip : target_, area);
        if (clip.w == 0) continue;
        Run(renderer, direct, b, clip);
    }
    SDL_RenderSetClipRect(renderer, nullptr);
}

// Looks only at the first item, since whatever comes later is drawn over it. Doubtful cases answer
// false.
bool DrawList::CoveredFirst(const SDL_Rect& area) const {
    if (items_.empty()) return false;
    const Item& first = items_.front();
    const Batch& b = batches_[first.batch];
    // An opaque colour replaces what lies below it in these two modes; other modes may let the old
    // pixels through.
    if (b.texture || (b.mode != SDL_BLENDMODE_BLEND && b.mode != SDL_BLENDMODE_NONE)) return false;
    SDL_FRect rect;
    SDL_Color color;
    if (!AsSolidRect(vertices_.data() + first.firstVertex, first.vertexCount, first.indexCount, rect, color) || color.a != 255)
        return false;
    // The clip has to contain the whole area, which holds when cutting the area by it leaves the
    // size unchanged.
    if (b.clip.w >= 0) {
        SDL_Rect c = PixelRect::Intersect(b.clip, area);
        if (c.w != area.w || c.h != area.h) return false;
    }
    // Whole pixels only, so the fill covers exactly what the rasteriser fills.
    if (!Whole(rect.x) || !Whole(rect.y) || !Whole(rect.w) || !Whole(rect.h)) return false;
    // A fill from 0 to 100 covers an area at 10 of width 50, as 100 >= 60.
    return rect.x <= area.x && rect.y <= area.y && rect.x + rect.w >= area.x + area.w && rect.y + rect.h >= area.y + area.h;
}

// Combines the item hashes in draw order, so the same meshes in another order normally give
// another value. An empty list gives the start value.
uint64_t DrawList::Hash() const {
    uint64_t h = 0xcbf29ce484222325ull;
    for (auto& item : items_) h = Mix(h, item.hash);
    return h;
}

DrawList::Stats DrawList::stats() const {
    // Three indices make one triangle.
    return {batches_.size(), indices_.size() / 3, vertices_.size()};
}

}  // namespace platform
