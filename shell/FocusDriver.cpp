#include "shell/FocusDriver.h"

#include <memory>
#include <string>
#include <vector>

#include "platform/Element.h"
#include "platform/Scene.h"
#include "platform/input/FocusNavigator.h"
#include "platform/input/FocusRing.h"
#include "shell/HeadlessDriver.h"

namespace Scripts::Shell {

void FocusDriver::AddCommands(HeadlessDriver& driver) {
    // Made on first use, over the canvas "UI", like the window's.
    auto navigator = std::make_shared<std::unique_ptr<platform::FocusNavigator>>();
    driver.AddCommand("focus", [&driver, navigator](const std::vector<std::string>& args) {
        if (args.size() != 1) return driver.Error("usage: focus next|prev|press|clear");
        if (!*navigator) {
            auto* canvas = driver.scene().root().Find("UI");
            if (!canvas) return driver.Error("no canvas");
            *navigator = std::make_unique<platform::FocusNavigator>(driver.scene(), driver.input(), *canvas);
        }
        auto& focus = **navigator;
        if (args[0] == "next") focus.Next(false);
        else if (args[0] == "prev") focus.Next(true);
        else if (args[0] == "press") focus.Press();
        else if (args[0] == "clear") focus.Clear();
        else driver.Error("usage: focus next|prev|press|clear");
    });
}

void FocusDriver::AddState(nlohmann::json& state, platform::Scene& scene) {
    state["focus"] = nullptr;
    for (auto* ring : scene.FindAll<platform::FocusRing>()) {
        if (!ring->element().activeSelf()) continue;
        if (const auto* e = ring->Target()) state["focus"] = e->Path();
    }
}

}  // namespace Scripts::Shell
