#pragma once
#include "platform/Behaviour.h"

namespace Scripts::Statistic {

// A column bar that fills part of its parent's height from the bottom:
// size 0 is empty, 1 the full column. Sizes are capped to 0..1.
class ChartBar : public platform::Behaviour {
public:
    float size() const { return size_; }
    void SetSize(float size);

    void Awake() override { Apply(); }

private:
    void Apply();
    float size_ = 0;
};

}  // namespace Scripts::Statistic
