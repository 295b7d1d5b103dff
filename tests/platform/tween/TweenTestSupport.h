#pragma once
#include <functional>

#include "platform/tween/TweenManager.h"

namespace tweentest {

// A float property and the getter/setter pair tweens drive it through.
struct Prop {
    float value = 0;
    int sets = 0;
    std::function<float()> get() {
        return [this] { return value; };
    }
    std::function<void(float)> set() {
        return [this](float v) {
            value = v;
            ++sets;
        };
    }
};

struct Prop3 {
    platform::Vector3 value;
    std::function<platform::Vector3()> get() {
        return [this] { return value; };
    }
    std::function<void(platform::Vector3)> set() {
        return [this](platform::Vector3 v) { value = v; };
    }
};

// Runs frames of `step` game seconds (real time equal) until `seconds` have passed.
inline void RunFor(platform::TweenManager& tweens, float seconds, float step = 1.0f / 60) {
    int frames = static_cast<int>(seconds / step + 0.5f);
    for (int i = 0; i < frames; ++i) tweens.Update(step, step);
}

}  // namespace tweentest
