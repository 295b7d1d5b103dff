#include "platform/input/FocusRing.h"

#include <algorithm>

#include "platform/Element.h"
#include "platform/Scene.h"

namespace platform {

namespace {
const Element* Find(const Element& root, uint64_t id) {
    if (root.id() == id) return &root;
    for (const auto& child : root.children())
        if (const Element* e = Find(*child, id)) return e;
    return nullptr;
}
}  // namespace

const Element* FocusRing::Target() const { return target ? Find(scene().root(), target) : nullptr; }

void FocusRing::LateUpdate() {
    const Element* focused = Target();
    if (!focused || !focused->activeInHierarchy()) {
        element().SetActive(false);  // the next Tab shows it again
        return;
    }
    auto corners = focused->GetWorldCorners();
    float minX = corners[0].x, maxX = minX, minY = corners[0].y, maxY = minY;
    for (const auto& c : corners) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    auto& e = element();
    const Vector2 size{maxX - minX + 2 * kMargin, maxY - minY + 2 * kMargin};
    if (e.sizeDelta.x != size.x || e.sizeDelta.y != size.y) e.SetSize(size);
    e.SetWorldPosition({(minX + maxX) / 2, (minY + maxY) / 2, 0});
    if (e.parent() && e.GetSiblingIndex() != static_cast<int>(e.parent()->children().size()) - 1) e.SetAsLastSibling();
}

}  // namespace platform
