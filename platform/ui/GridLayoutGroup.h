#pragma once
#include "platform/ui/LayoutGroup.h"

namespace platform {

// Places shown children in cells of `cellSize`, row by row from the top,
// left to right, `constraintCount` columns.
class GridLayoutGroup : public LayoutGroup {
public:
    Vector2 cellSize{100, 100};
    Vector2 cellSpacing{0, 0};
    int constraintCount = 5;

protected:
    void Arrange() override;
};

// Places shown children in one row (Horizontal) or column (Vertical). With
// childControl the children are sized to share the space.
class LinearLayoutGroup : public LayoutGroup {
public:
    bool horizontal = true;
    bool childControlWidth = false;
    bool childControlHeight = false;

protected:
    void Arrange() override;
};

}  // namespace platform
