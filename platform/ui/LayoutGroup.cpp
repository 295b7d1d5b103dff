#include "platform/ui/LayoutGroup.h"

#include <functional>

#include "platform/Element.h"

namespace platform {

size_t LayoutGroup::Signature() const {
    size_t h = 1469598103934665603ull;
    auto mix = [&h](size_t v) { h = (h ^ v) * 1099511628211ull; };
    Vector2 s = element().size();
    mix(std::hash<float>()(s.x));
    mix(std::hash<float>()(s.y));
    for (auto& c : element().children()) {
        mix(c->id());
        mix(c->activeSelf() ? 1 : 0);
    }
    return h;
}

void LayoutGroup::Refresh() {
    size_t sig = Signature();
    if (!dirty_ && sig == signature_) return;
    signature_ = sig;
    dirty_ = false;
    Arrange();
}

Vector2 LayoutGroup::AlignedOrigin(Vector2 content) const {
    Rect r = element().rect();
    float areaW = r.width - padding.left - padding.right;
    float areaH = r.height - padding.top - padding.bottom;
    int a = static_cast<int>(childAlignment);
    float fx = (a % 3) * 0.5f;          // 0 left, 0.5 centre, 1 right
    float fy = 1.0f - (a / 3) * 0.5f;   // 1 upper, 0.5 middle, 0 lower
    // Top-left corner of the content block, in local space (y-up).
    float x = r.x + padding.left + (areaW - content.x) * fx;
    float top = r.yMax() - padding.top - (areaH - content.y) * (1.0f - fy);
    return {x, top};
}

}  // namespace platform
