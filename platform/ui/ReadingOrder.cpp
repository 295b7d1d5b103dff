#include "platform/ui/ReadingOrder.h"

#include <cmath>

#include "platform/Element.h"

namespace platform {

Vector2 ReadingOrder::Centre(const Element& element) {
    const auto corners = element.GetWorldCorners();
    return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
}

bool ReadingOrder::SameRow(Vector2 a, Vector2 b) { return std::fabs(a.y - b.y) <= kRowTolerance; }

bool ReadingOrder::Before(Vector2 a, Vector2 b) { return SameRow(a, b) ? a.x < b.x : a.y > b.y; }

}  // namespace platform
