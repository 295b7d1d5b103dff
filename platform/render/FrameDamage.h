#pragma once
#include <SDL2/SDL.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/render/DrawList.h"

namespace platform {

// What changed on a target between the frame drawn last and the next one,
// found from their draw lists: the items that are new or gone (or moved out
// of order) mark their pixels; the marks are merged into a few rectangles.
// Redrawing everything inside those rectangles, clipped to them, gives the
// same pixels as drawing the whole frame.
class FrameDamage {
public:
    enum class Kind { None, Partial, Full };

    // Compares `now` with the items remembered from the last frame drawn.
    // Full when there is no last frame or the change covers most of `canvas`.
    Kind Compare(const std::vector<DrawList::Item>& now, const SDL_Rect& canvas);
    // Keeps the items of the frame just drawn for the next comparison.
    void Remember(const std::vector<DrawList::Item>& now);
    // The next frame is drawn whole.
    void Forget() { valid_ = false; }
    const std::vector<SDL_Rect>& rects() const { return rects_; }

    // Merged rectangles are kept to this many.
    static constexpr size_t kMaxRects = 8;

private:
    struct Seen {
        uint64_t hash;
        SDL_Rect bounds;
    };
    void Mark(const SDL_Rect& r);
    void Merge();
    bool Settle(const std::vector<DrawList::Item>& now);

    std::vector<Seen> last_;
    std::vector<std::pair<uint64_t, int>> index_;
    std::vector<char> matched_;
    std::vector<SDL_Rect> rects_;
    bool valid_ = false;
};

}  // namespace platform
