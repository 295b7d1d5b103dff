#include "platform/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "platform/Element.h"
#include "platform/Scene.h"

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
    Stop();
    if (content) content->anchoredPosition.y = 0;
}

void ScrollView::DragBy(float amount) {
    Stop();
    ScrollBy(amount);
    // The speed of the drag, smoothed over its last moves.
    // Moves within one frame count together.
    const double now = scene().time().realtimeSinceStartup();
    pendingMove_ += amount;
    if (lastMoveTime_ < 0) {
        lastMoveTime_ = now;
        return;
    }
    const float dt = static_cast<float>(now - lastMoveTime_);
    if (dt <= 0) return;
    lastMoveTime_ = now;
    const float speed = std::clamp(pendingMove_ / dt, -kMaxSpeed, kMaxSpeed);
    pendingMove_ = 0;
    dragSpeed_ = dragSpeed_ == 0 ? speed : 0.6f * speed + 0.4f * dragSpeed_;
}

void ScrollView::Release() {
    const double idle = lastMoveTime_ < 0 ? 1 : scene().time().realtimeSinceStartup() - lastMoveTime_;
    // A finger that rested before lifting lets go of a still list.
    speed_ = idle < 0.1f ? dragSpeed_ : 0;
    dragSpeed_ = 0;
    pendingMove_ = 0;
    lastMoveTime_ = -1;
    if (std::fabs(speed_) >= kMinSpeed && isActiveAndEnabled()) glide_ = StartRoutine(Glide());
    else speed_ = 0;
}

void ScrollView::Stop() {
    StopRoutine(glide_);
    speed_ = 0;
}

void ScrollView::OnDisable() {
    speed_ = 0;
    dragSpeed_ = 0;
    pendingMove_ = 0;
    lastMoveTime_ = -1;
}

Routine ScrollView::Glide() {
    while (std::fabs(speed_) >= kMinSpeed) {
        co_await NextFrame();
        const float dt = scene().time().unscaledDeltaTime();
        const float before = offset();
        ScrollBy(speed_ * dt);
        // At either end the glide stops.
        if (offset() == before) break;
        speed_ *= std::pow(1 - kFriction, dt);
    }
    speed_ = 0;
}

}  // namespace platform
