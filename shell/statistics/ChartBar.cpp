#include "shell/statistics/ChartBar.h"

#include <algorithm>

#include "platform/Element.h"

namespace Scripts::Statistic {

void ChartBar::SetSize(float size) {
    size_ = std::clamp(size, 0.0f, 1.0f);
    Apply();
}

void ChartBar::Apply() {
    platform::Element* e = elementPtr();
    if (!e) return;
    // Anchored to the bottom of the column, full width: the height follows the size.
    e->anchorMin = {0, 0};
    e->anchorMax = {1, size_};
    e->pivot = {0.5f, 0};
    e->anchoredPosition = {0, 0};
    e->sizeDelta = {0, 0};
}

}  // namespace Scripts::Statistic
