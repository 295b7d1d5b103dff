#include "platform/SystemMotionPreference.h"

#include <emscripten.h>

namespace platform {

namespace {
EM_JS(int, wv_prefers_reduced_motion, (), {
    return typeof matchMedia === "function" && matchMedia("(prefers-reduced-motion: reduce)").matches ? 1 : 0;
});
}  // namespace

bool SystemMotionPreference::AnimationsOff() { return wv_prefers_reduced_motion() != 0; }

}  // namespace platform
