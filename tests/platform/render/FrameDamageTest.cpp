// What changed between two frames' draw lists, as a few rectangles.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/render/FrameDamage.h"

namespace platform::test {
namespace {

DrawList::Item Item(uint64_t hash, SDL_Rect bounds) {
    DrawList::Item item{};
    item.hash = hash;
    item.bounds = bounds;
    item.clipExact = true;
    return item;
}

std::string Str(const SDL_Rect& r) {
    return std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.w) + "x" + std::to_string(r.h);
}

TEST(FrameDamage, OverlappingChangesBecomeOneRectangleCountedOnce) {
    // Three pictures move: the third's marks join the first's, which then
    // overlaps the second's. Counted twice the overlap would pass half the
    // canvas and the whole frame would be redrawn.
    const SDL_Rect canvas{0, 0, 300, 220};
    const std::vector<DrawList::Item> before{Item(1, {0, 0, 40, 100}), Item(2, {260, 0, 40, 100}),
                                             Item(3, {90, 0, 40, 100})};
    const std::vector<DrawList::Item> after{Item(11, {60, 0, 40, 100}), Item(12, {200, 0, 40, 100}),
                                            Item(13, {140, 0, 110, 100})};
    FrameDamage damage;
    damage.Remember(before);
    ASSERT_EQ(damage.Compare(after, canvas), FrameDamage::Kind::Partial);
    ASSERT_EQ(damage.rects().size(), 1u);
    EXPECT_EQ(Str(damage.rects()[0]), "0,0 300x100");
}

TEST(FrameDamage, RectanglesThatGrowOverATurnedPictureAreMergedAgain) {
    // Two small changes far apart both touch one turned picture (not exact
    // when clipped): each takes all of it, and the two then are one.
    const SDL_Rect canvas{0, 0, 1000, 1000};
    DrawList::Item turned = Item(7, {100, 100, 300, 300});
    turned.clipExact = false;
    FrameDamage damage;
    damage.Remember({turned, Item(1, {90, 90, 20, 20}), Item(2, {390, 390, 20, 20})});
    ASSERT_EQ(damage.Compare({turned, Item(3, {91, 90, 20, 20}), Item(4, {391, 390, 20, 20})}, canvas),
              FrameDamage::Kind::Partial);
    ASSERT_EQ(damage.rects().size(), 1u);
    EXPECT_EQ(Str(damage.rects()[0]), "90,90 321x320");
}

}  // namespace
}  // namespace platform::test
