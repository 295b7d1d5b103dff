#include "platform/ui/ScrollView.h"

#include <algorithm>

#include "platform/Element.h"

namespace platform {

float ScrollView::maxOffset() const {
    if (!content) return 0;
    return std::max(0.0f, content->rect().height - element().rect().height);
}

float ScrollView::offset() const { return content ? content->anchoredPosition.y : 0; }

void ScrollView::ScrollBy(float amount) {
    if (!content) return;
    content->anchoredPosition.y = std::clamp(content->anchoredPosition.y + amount, 0.0f, maxOffset());
}

void ScrollView::ScrollToTop() {
    if (content) content->anchoredPosition.y = 0;
}

}  // namespace platform
