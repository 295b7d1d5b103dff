/*
 * Spreads the active children over an arc and is run again on each LateUpdate, so changes to the
 * distance, angle or children show without a separate call.
 */
#include "shell/statistics/RadialLayout.h"

#include <cmath>
#include <vector>

#include "platform/Element.h"

namespace Scripts::Statistic {

void RadialLayout::CalculateRadial() {
    std::vector<platform::Element*> shown;
    for (auto& child : element().children())
        if (child->activeSelf()) shown.push_back(child.get());
    if (shown.empty()) return;
    // Both ends of the arc are used: three children over 90 degrees stand at 0, 45 and 90. A lone
    // child has no step and stands at 45.
    const float step = shown.size() > 1 ? maxAngle / static_cast<float>(shown.size() - 1) : 0;
    const float first = shown.size() > 1 ? 0 : maxAngle / 2;
    constexpr float kDegToRad = 3.14159265f / 180.0f;
    for (size_t i = 0; i < shown.size(); ++i) {
        const float angle = (first + step * static_cast<float>(i)) * kDegToRad;
        platform::Element* child = shown[i];
        child->anchorMin = child->anchorMax = {0.5f, 0.5f};
        const float side = clockwise ? 1.0f : -1.0f;
        child->anchoredPosition = {side * std::sin(angle) * fDistance, std::cos(angle) * fDistance};
    }
}

}  // namespace Scripts::Statistic
