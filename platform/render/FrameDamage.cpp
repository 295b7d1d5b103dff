#include "platform/render/FrameDamage.h"

#include <algorithm>

#include "platform/render/PixelRect.h"

namespace platform {
namespace {
// Two marks become one when their common box is at most this many pixels
// larger than the two together (a separate pass over the draw list costs
// about as much as filling that many pixels).
constexpr long long kMergeSlack = 4096;
}  // namespace

FrameDamage::Kind FrameDamage::Compare(const std::vector<DrawList::Item>& now, const SDL_Rect& canvas) {
    rects_.clear();
    if (!valid_) return Kind::Full;
    size_t n = last_.size(), m = now.size();
    size_t head = 0;
    while (head < n && head < m && last_[head].hash == now[head].hash) ++head;
    size_t tail = 0;
    while (tail < n - head && tail < m - head && last_[n - 1 - tail].hash == now[m - 1 - tail].hash) ++tail;
    // The middle: pair items of equal identity in order (each pairing goes
    // forward in both lists, so paired items keep their stacking); whatever
    // is left unpaired on either side is damage.
    index_.clear();
    for (size_t i = head; i < n - tail; ++i) index_.emplace_back(last_[i].hash, static_cast<int>(i));
    std::sort(index_.begin(), index_.end());
    matched_.assign(n, 0);
    int after = static_cast<int>(head) - 1;
    for (size_t j = head; j < m - tail; ++j) {
        auto it = std::lower_bound(index_.begin(), index_.end(), std::make_pair(now[j].hash, after + 1));
        if (it != index_.end() && it->first == now[j].hash) {
            after = it->second;
            matched_[after] = 1;
        } else {
            Mark(now[j].bounds);
        }
    }
    for (size_t i = head; i < n - tail; ++i)
        if (!matched_[i]) Mark(last_[i].bounds);
    if (rects_.empty()) return Kind::None;
    // Settling grows rectangles, which can make them overlap: merge again until none grows.
    do Merge();
    while (Settle(now));
    long long area = 0;
    for (auto& r : rects_) {
        r = PixelRect::Intersect(r, canvas);
        area += PixelRect::Area(r);
    }
    rects_.erase(std::remove_if(rects_.begin(), rects_.end(), [](const SDL_Rect& r) { return PixelRect::Empty(r); }),
                 rects_.end());
    if (rects_.empty()) return Kind::None;
    return area * 2 > PixelRect::Area(canvas) ? Kind::Full : Kind::Partial;
}

void FrameDamage::Mark(const SDL_Rect& r) {
    if (PixelRect::Empty(r)) return;
    for (auto& have : rects_) {
        SDL_Rect both = PixelRect::Union(have, r);
        if (PixelRect::Area(both) - PixelRect::Area(have) - PixelRect::Area(r) <= kMergeSlack) {
            have = both;
            return;
        }
    }
    rects_.push_back(r);
    if (rects_.size() > 4 * kMaxRects) Merge();
}

void FrameDamage::Merge() {
    for (;;) {
        // The pair whose common box adds the fewest pixels; overlapping pairs cost less than nothing.
        size_t bestA = 0, bestB = 0;
        long long bestCost = 0;
        bool found = false;
        for (size_t a = 0; a < rects_.size(); ++a)
            for (size_t b = a + 1; b < rects_.size(); ++b) {
                long long cost = PixelRect::Area(PixelRect::Union(rects_[a], rects_[b])) - PixelRect::Area(rects_[a]) -
                                 PixelRect::Area(rects_[b]);
                if (!found || cost < bestCost) bestCost = cost, bestA = a, bestB = b, found = true;
            }
        if (!found || (bestCost > kMergeSlack && rects_.size() <= kMaxRects)) return;
        rects_[bestA] = PixelRect::Union(rects_[bestA], rects_[bestB]);
        rects_.erase(rects_.begin() + static_cast<long>(bestB));
    }
}

// A stretched or turned picture clipped to part of itself can land its
// texels a pixel off from where the whole one does: any rectangle that
// touches such an item takes all of it. True when a rectangle grew.
bool FrameDamage::Settle(const std::vector<DrawList::Item>& now) {
    bool grewAny = false;
    for (bool grew = true; grew; grewAny = grewAny || grew) {
        grew = false;
        for (auto& item : now) {
            if (item.clipExact || PixelRect::Empty(item.bounds)) continue;
            for (auto& r : rects_)
                if (PixelRect::Overlap(r, item.bounds) && !PixelRect::Contains(r, item.bounds)) {
                    r = PixelRect::Union(r, item.bounds);
                    grew = true;
                }
        }
    }
    return grewAny;
}

void FrameDamage::Remember(const std::vector<DrawList::Item>& now) {
    last_.resize(now.size());
    // Room for the next comparison up front, so a frame allocates nothing.
    index_.reserve(now.size());
    matched_.reserve(now.size());
    for (size_t i = 0; i < now.size(); ++i) last_[i] = {now[i].hash, now[i].bounds};
    valid_ = true;
}

}  // namespace platform
