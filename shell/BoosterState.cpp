#include "shell/BoosterState.h"

#include "core/GameManager.h"
#include "core/KeyboardButton.h"
#include "core/KeyboardManager.h"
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
    auto* gm = Manager::GameManager::instance;
    boosters["revealed"] = gm ? json(gm->revealedColumns) : json::array();
    json erased = json::array();
    if (auto* keyboard = Manager::KeyboardManager::instance)
        for (auto* key : keyboard->erasedKeys) erased.push_back(platform::Utf::ToUtf8(std::u16string(1, key->_char)));
    boosters["erased"] = erased;
    state["boosters"] = boosters;
}

}  // namespace Scripts::Shell
