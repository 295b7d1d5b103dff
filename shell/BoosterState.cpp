#include "shell/BoosterState.h"

#include "core/KeyboardButton.h"
#include "economy/BrushBoosterManager.h"
#include "economy/BulbBoosterManager.h"
#include "economy/EraserBoosterManager.h"
#include "platform/Utf.h"

namespace Scripts::Shell {

using nlohmann::json;

namespace {
json Of(const Booster::BoosterManager* m) {
    if (!m) return json::object();
    return json{{"visible", m->visible()}, {"locked", m->locked()}, {"free", m->FreeCount},
                {"cost", m->Cost},         {"usable", m->IsUsable()}, {"busy", m->busy()}};
}
}  // namespace

void BoosterState::Add(json& state) {
    auto* bulb = Booster::BulbBoosterManager::instance;
    auto* eraser = Booster::EraserBoosterManager::instance;
    json boosters{{"bulb", Of(bulb)}, {"eraser", Of(eraser)}, {"brush", Of(Booster::BrushBoosterManager::instance)}};
    boosters["revealed"] = bulb ? json(bulb->revealedIndexes) : json::array();
    json erased = json::array();
    if (eraser)
        for (auto* key : eraser->erasedKeys) erased.push_back(platform::Utf::ToUtf8(std::u16string(1, key->_char)));
    boosters["erased"] = erased;
    state["boosters"] = boosters;
}

}  // namespace Scripts::Shell
