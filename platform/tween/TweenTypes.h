#pragma once
#include <cstdint>
#include <functional>

namespace platform {

// Groups tweens by what they animate (an element or component id); 0 = no target.
using TweenTargetId = uint64_t;

// How a tween with several loops plays them: Restart jumps back to the start
// value, Yoyo plays every second loop backwards, Incremental carries on from
// where the previous loop ended (end - start is added each loop).
enum class LoopType { Restart, Yoyo, Incremental };

using TweenCallback = std::function<void()>;

}  // namespace platform
