#include "shell/leaderboard/LeaderboardDriver.h"

#include <string>
#include <vector>

#include "online/LeaderboardController.h"
#include "online/LeaderboardPanel.h"
#include "online/LeaderboardRankUserPanel.h"
#include "platform/Element.h"
#include "platform/input/InputSystem.h"
#include "shell/HeadlessDriver.h"
#include "shell/PhysicalKeyboard.h"
#include "ui/pelmoui/PelmoPageChild.h"
#include "ui/pelmoui/PelmoUIManager.h"

namespace Scripts::Shell {

using nlohmann::json;

void LeaderboardDriver::AddCommands(HeadlessDriver& driver) {
    driver.AddCommand("input", [&driver](const std::vector<std::string>& args) {
        if (args.empty()) return driver.Error("usage: input TEXT");
        std::string text;
        for (const auto& word : args) text += (text.empty() ? "" : " ") + word;
        auto& input = driver.input();
        // As in the window: with no input focused, letters go to the on-screen keyboard.
        if (!input.onCharacter) input.onCharacter = [](char16_t c) { PhysicalKeyboard::Type(c); };
        input.TypeText(text);
    });
}

namespace {
json Row(const Controller::LeaderboardRankUserPanel& row) {
    return {{"rank", row.data.rank}, {"name", row.data.displayName}, {"score", row.data.score}, {"medal", row.showsMedal()}};
}
}  // namespace

void LeaderboardDriver::AddState(json& state) {
    json board{{"locked", true}, {"view", "lifetime"}, {"rows", json::array()}, {"own", nullptr}};
    if (auto* controller = Controller::LeaderboardController::instance) board["locked"] = controller->locked();
    auto* page = PelmoUI::PelmoUIManager::GetPage(Controller::LeaderboardPanel::kPageId);
    if (auto* panel = page ? page->element().GetComponent<Controller::LeaderboardPanel>() : nullptr) {
        board["view"] = panel->view() == Controller::LeaderboardPanel::View::Periodic ? "periodic" : "lifetime";
        for (auto* row : panel->rankUserPanels) board["rows"].push_back(Row(*row));
        auto* own = panel->myLeaderboardPanel;
        const auto* shown = panel->ownRowFrame ? panel->ownRowFrame : own ? own->elementPtr() : nullptr;
        if (own && shown && shown->activeSelf()) {
            board["own"] = Row(*own);
            board["own"].erase("medal");
        }
    }
    state["leaderboard"] = board;
}

}  // namespace Scripts::Shell
