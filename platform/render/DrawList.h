#pragma once
#include <SDL2/SDL.h>

#include <cstdint>
#include <vector>

#include "platform/Affine.h"
#include "platform/render/Mesh.h"

namespace platform {

// The triangles of one frame in target pixels, in draw order, grouped into
// batches that share a texture, blend mode and clip rectangle. Its hash
// tells whether a frame differs from the last one drawn.
class DrawList {
public:
    struct Stats {
        size_t batches = 0, triangles = 0, vertices = 0;
    };

    void Clear();
    // Clip rectangle in target pixels for what follows; w < 0 = none.
    void SetClip(const SDL_Rect& clip) { clip_ = clip; }
    const SDL_Rect& clip() const { return clip_; }
    // Places `mesh` (local space) through `toScreen`, multiplying its alpha.
    void Add(const Mesh& mesh, const Affine& toScreen, float alpha, SDL_Texture* texture = nullptr,
             SDL_BlendMode mode = SDL_BLENDMODE_BLEND);
    void Execute(SDL_Renderer* renderer) const;
    uint64_t Hash() const;
    Stats stats() const;
    bool empty() const { return batches_.empty(); }

private:
    struct Batch {
        SDL_Texture* texture;
        SDL_BlendMode mode;
        SDL_Rect clip;
        int firstVertex, vertexCount, firstIndex, indexCount;
    };
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    std::vector<Batch> batches_;
    SDL_Rect clip_{0, 0, -1, -1};
};

}  // namespace platform
