#pragma once
#include "platform/Math.h"

namespace platform {

class Element;

// The order a reader goes over the screen: rows from the top (layout is y
// up), left to right in a row. Elements whose centres are this close in
// height read as one row.
class ReadingOrder {
public:
    static constexpr float kRowTolerance = 40;

    static Vector2 Centre(const Element& element);
    static bool SameRow(Vector2 a, Vector2 b);
    // Whether a centre at `a` is read before one at `b`.
    static bool Before(Vector2 a, Vector2 b);
};

}  // namespace platform
