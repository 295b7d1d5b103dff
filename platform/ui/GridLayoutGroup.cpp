#include "platform/ui/GridLayoutGroup.h"

#include <algorithm>
#include <vector>

#include "platform/Element.h"

namespace platform {
namespace {
std::vector<Element*> ShownChildren(const Element& e) {
    std::vector<Element*> out;
    for (auto& c : e.children())
        if (c->activeSelf()) out.push_back(c.get());
    return out;
}

// Puts the child's centre at `centre` (the parent's local space, relative to
// its pivot) with `size`. The child is anchored at the parent's centre.
void PlaceCentered(Element& child, Vector2 centre, Vector2 size) {
    child.anchorMin = child.anchorMax = {0.5f, 0.5f};
    child.sizeDelta = size;
    Vector2 pivotOffset{(child.pivot.x - 0.5f) * size.x, (child.pivot.y - 0.5f) * size.y};
    Vector2 parentCentre = child.parent() ? child.parent()->rect().center() : Vector2{0, 0};
    child.anchoredPosition = centre + pivotOffset - parentCentre;
}
}  // namespace

void GridLayoutGroup::Arrange() {
    auto kids = ShownChildren(element());
    int cols = std::max(1, constraintCount);
    int n = static_cast<int>(kids.size());
    int rows = (n + cols - 1) / cols;
    int usedCols = std::min(cols, n);
    Vector2 content{usedCols * cellSize.x + std::max(0, usedCols - 1) * cellSpacing.x,
                    rows * cellSize.y + std::max(0, rows - 1) * cellSpacing.y};
    Vector2 origin = AlignedOrigin(content);
    for (int i = 0; i < n; ++i) {
        int r = i / cols, c = i % cols;
        Vector2 centre{origin.x + c * (cellSize.x + cellSpacing.x) + cellSize.x / 2,
                       origin.y - r * (cellSize.y + cellSpacing.y) - cellSize.y / 2};
        PlaceCentered(*kids[i], centre, cellSize);
    }
}

void LinearLayoutGroup::Arrange() {
    auto kids = ShownChildren(element());
    int n = static_cast<int>(kids.size());
    if (n == 0) return;
    Rect r = element().rect();
    float areaW = r.width - padding.left - padding.right;
    float areaH = r.height - padding.top - padding.bottom;
    std::vector<Vector2> sizes;
    for (auto* k : kids) {
        Vector2 s = k->sizeDelta;
        if (horizontal) {
            if (childControlWidth) s.x = (areaW - spacing * (n - 1)) / n;
            if (childControlHeight) s.y = areaH;
        } else {
            if (childControlWidth) s.x = areaW;
            if (childControlHeight) s.y = (areaH - spacing * (n - 1)) / n;
        }
        sizes.push_back(s);
    }
    Vector2 content{0, 0};
    for (auto& s : sizes) {
        if (horizontal) { content.x += s.x; content.y = std::max(content.y, s.y); }
        else { content.y += s.y; content.x = std::max(content.x, s.x); }
    }
    (horizontal ? content.x : content.y) += spacing * (n - 1);
    Vector2 origin = AlignedOrigin(content);
    float cursor = 0;
    int a = static_cast<int>(childAlignment);
    for (int i = 0; i < n; ++i) {
        Vector2 s = sizes[i];
        Vector2 centre;
        if (horizontal) {
            float fy = (a / 3) * 0.5f;
            centre = {origin.x + cursor + s.x / 2, origin.y - (content.y - s.y) * fy - s.y / 2};
            cursor += s.x + spacing;
        } else {
            float fx = (a % 3) * 0.5f;
            centre = {origin.x + (content.x - s.x) * fx + s.x / 2, origin.y - cursor - s.y / 2};
            cursor += s.y + spacing;
        }
        PlaceCentered(*kids[i], centre, s);
    }
}

}  // namespace platform
