#pragma once
#include "platform/Behaviour.h"
#include "platform/Routine.h"

namespace platform {

class Element;

// A vertical list that scrolls: `content` (anchored at the top of this
// element, its height the list's) moves up and down inside this element's
// rectangle, by the mouse wheel or by dragging; a drag let go while moving
// glides on and slows down (momentum). Pair it with a Mask.
class ScrollView : public Behaviour {
public:
    // A drag longer than this (layout units) scrolls instead of pressing.
    static constexpr float kDragThreshold = 24;

    Element* content = nullptr;
    float scrollSensitivity = 160;  // layout units per wheel step

    // Positive amounts show what lies further down.
    void ScrollBy(float amount);
    void ScrollToTop();

    // A finger's drag: each move scrolls by `amount`; the speed of the last
    // moves carries on after Release() and fades (a new press stops it).
    void DragBy(float amount);
    void Release();
    void Stop();
    // Layout units per second of the glide now (0 when still).
    float glideSpeed() const { return speed_; }

    // The glide loses this share of its speed per second, and ends below kMinSpeed.
    static constexpr float kFriction = 0.95f;
    static constexpr float kMinSpeed = 30;
    static constexpr float kMaxSpeed = 12000;

    // How far the content is scrolled, 0 at the top, up to maxOffset().
    float offset() const;
    float maxOffset() const;

protected:
    void OnDisable() override;

private:
    Routine Glide();

    float speed_ = 0;
    float dragSpeed_ = 0;
    float pendingMove_ = 0;
    double lastMoveTime_ = -1;
    RoutineHandle glide_;
};

}  // namespace platform
