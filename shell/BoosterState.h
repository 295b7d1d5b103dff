#pragma once
#include <nlohmann/json.hpp>

namespace Scripts::Shell {

// The driver's `state` field "boosters": for bulb, eraser and brush whether
// the button shows, is locked, the free uses held, the price, whether it can
// act now and whether a use is running; the bulb's revealed columns and the
// letters the eraser greyed.
class BoosterState {
public:
    static void Add(nlohmann::json& state);
};

}  // namespace Scripts::Shell
