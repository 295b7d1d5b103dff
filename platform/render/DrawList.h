#pragma once
#include <SDL2/SDL.h>

#include <cstdint>
#include <vector>

#include "platform/Affine.h"
#include "platform/render/Mesh.h"

namespace platform {

// The triangles of one frame in target pixels, in draw order, grouped into
// batches that share a texture, blend mode and clip rectangle. Every mesh
// added is also kept as an item (its pixel bounds and a hash of what it
// draws), so two frames can be compared piece by piece.
class DrawList {
public:
    struct Stats {
        size_t batches = 0, triangles = 0, vertices = 0;
    };
    // One added mesh: where it may touch pixels (inside its clip) and its identity.
    struct Item {
        SDL_Rect bounds;  // clipped; w == 0 when nothing shows
        uint64_t hash;
        int batch;
        int firstVertex, vertexCount, indexCount;
        // Whether a redraw clipped to part of it gives the same pixels there as
        // drawing it whole (false for stretched copies and turned pictures that
        // SDL draws).
        bool clipExact;
    };

    void Clear();
    // The whole target in pixels: the clip of what has no clip of its own.
    void SetTarget(const SDL_Rect& target) { target_ = target; }
    // The surface the list will be drawn straight into (Execute's `direct`),
    // nullptr when it goes through SDL only: textured triangles mapped
    // straight into it (TextureTriangle) give the same pixels clipped or whole.
    void SetDirect(const SDL_Surface* direct) { direct_ = direct; }
    // Clip rectangle in target pixels for what follows; w < 0 = none.
    void SetClip(const SDL_Rect& clip) { clip_ = clip; }
    const SDL_Rect& clip() const { return clip_; }
    // Places `mesh` (local space) through `toScreen`, multiplying its alpha.
    void Add(const Mesh& mesh, const Affine& toScreen, float alpha, SDL_Texture* texture = nullptr,
             SDL_BlendMode mode = SDL_BLENDMODE_BLEND);
    // Draws every batch. `direct`: the renderer's target surface, when the
    // caller has it (a software renderer's), for the fills drawn faster there.
    void Execute(SDL_Renderer* renderer, SDL_Surface* direct = nullptr) const;
    // Draws what lies in `area` only (every batch clipped to it).
    void Execute(SDL_Renderer* renderer, const SDL_Rect& area, SDL_Surface* direct = nullptr) const;
    // Whether the first thing drawn is an opaque fill covering `area`, so
    // nothing needs clearing under it.
    bool CoveredFirst(const SDL_Rect& area) const;
    uint64_t Hash() const;
    Stats stats() const;
    bool empty() const { return batches_.empty(); }
    const std::vector<Item>& items() const { return items_; }

private:
    struct Batch {
        SDL_Texture* texture;
        SDL_BlendMode mode;
        SDL_Rect clip;
        int firstVertex, vertexCount, firstIndex, indexCount;
        SDL_Rect bounds;
    };
    void Run(SDL_Renderer* renderer, SDL_Surface* direct, const Batch& b, const SDL_Rect& clip) const;

    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    std::vector<Batch> batches_;
    std::vector<Item> items_;
    SDL_Rect clip_{0, 0, -1, -1};
    SDL_Rect target_{0, 0, 1 << 14, 1 << 14};
    const SDL_Surface* direct_ = nullptr;
};

}  // namespace platform
