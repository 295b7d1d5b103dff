#pragma once
#include "platform/Behaviour.h"

namespace platform {

// Opacity for a whole subtree (multiplies down the tree); can make the
// subtree ignore pointer input.
class CanvasGroup : public Behaviour {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    CanvasGroup() = default;
    explicit CanvasGroup(float a) : alpha(a) {}
};

}  // namespace platform
