#include "shell/economy/BoosterGiftDoors.h"

#include "economy/BoosterGiftSlice.h"
#include "platform/PreferenceStore.h"

namespace Scripts::Builder {

namespace {
// The boosters' stored free uses (bulb, eraser, brush).
constexpr const char* kFreeCountKeys[3] = {"BulbBoosterInitialFreeCount", "EraserBoosterInitialFreeCount",
                                           "BrushBoosterInitialFreeCount"};
}  // namespace

void BoosterGiftDoors::Connect(SpinWheelPageBuilder::Page& wheel) {
    for (int i = 0; i < 3; ++i) {
        auto* slice = wheel.boosterSlices[i];
        if (!slice) continue;
        const char* key = kFreeCountKeys[i];
        slice->freeUses = [key] { return platform::PreferenceStore::Current().GetInt(key, 0); };
    }
}

}  // namespace Scripts::Builder
