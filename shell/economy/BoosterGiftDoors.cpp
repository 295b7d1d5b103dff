/*
 * Gives the wheel's booster slices two callbacks: one reads the stored free-use count, the other
 * passes a won amount to the booster's manager.
 */
#include "shell/economy/BoosterGiftDoors.h"

#include "economy/BoosterGiftSlice.h"
#include "economy/BrushBoosterManager.h"
#include "economy/BulbBoosterManager.h"
#include "economy/EraserBoosterManager.h"
#include "platform/PreferenceStore.h"

namespace Scripts::Builder {

namespace {
// The boosters' stored free uses (bulb, eraser, brush).
constexpr const char* kFreeCountKeys[3] = {"BulbBoosterInitialFreeCount", "EraserBoosterInitialFreeCount",
                                           "BrushBoosterInitialFreeCount"};
}  // namespace

void BoosterGiftDoors::Connect(SpinWheelPageBuilder::Page& wheel) {
    for (int i = 0; i < 3; ++i) {
        // The index ties slice, stored key and manager together, so boosterSlices must keep the
        // order bulb, eraser, brush.
        auto* slice = wheel.boosterSlices[i];
        if (!slice) continue;
        const char* key = kFreeCountKeys[i];
        slice->freeUses = [key] { return platform::PreferenceStore::Current().GetInt(key, 0); };
        slice->addFreeBooster = [i](int amount) {
            // The instances are read when the gift is added, not while connecting, so the managers
            // may be created later than the wheel page.
            Booster::BoosterManager* managers[3] = {Booster::BulbBoosterManager::instance,
                                                    Booster::EraserBoosterManager::instance,
                                                    Booster::BrushBoosterManager::instance};
            if (managers[i]) managers[i]->AddFreeBooster(amount);
        };
    }
}

}  // namespace Scripts::Builder
