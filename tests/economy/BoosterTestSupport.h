#pragma once
#include <string>

#include <nlohmann/json.hpp>

#include "TestGame.h"
#include "core/GameManager.h"
#include "core/Tile.h"
#include "core/Languages.h"
#include "core/TutorialManager.h"
#include "core/TutorialThis.h"
#include "core/WarningManager.h"
#include "economy/BrushBoosterManager.h"
#include "economy/BulbBoosterManager.h"
#include "economy/EraserBoosterManager.h"
#include "services/GameDataController.h"
#include "economy/ShopManager.h"
#include "platform/Element.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "shell/ads/HouseAdScreens.h"
#include "ui/LocalizationManager.h"

namespace booster_test {

// Tap appends the name and "Button", so "Bulb" becomes UI/Pages/GamePlay/Boosters/BulbButton. The
// names are capitalised, unlike the keys of the Boosters state ("bulb").
inline constexpr const char* kRow = "UI/Pages/GamePlay/Boosters/";

// The store is shared, so a test can keep it and pass it to a second game to imitate a restart.
inline testing_support::TestGame::Options WithStore(std::shared_ptr<platform::PreferenceStore> store) {
    testing_support::TestGame::Options options;
    options.store = std::move(store);
    return options;
}

// A game whose store already holds these values (read when the managers start);
// the three tutorials count as seen unless asked otherwise.
inline testing_support::TestGame::Options Stored(std::initializer_list<std::pair<const char*, int>> ints = {},
                                                 bool tutorialsSeen = true) {
    auto store = std::make_shared<platform::MemoryPreferenceStore>();
    if (tutorialsSeen)
        for (auto* key : {Scripts::Booster::BulbBoosterManager::kTutorialKey,
                          Scripts::Booster::EraserBoosterManager::kTutorialKey,
                          Scripts::Booster::BrushBoosterManager::kTutorialKey})
            store->SetInt(key, 1);
    // Written after the tutorial flags, so an entry for one of those keys overrides the default of
    // 1.
    for (auto& [key, value] : ints) store->SetInt(key, value);
    return WithStore(store);
}

// Starts a regular level at `played` finished levels and waits until the booster row has grown.
inline void StartAt(testing_support::TestGame& game, int played, const std::u16string& word) {
    // Set before the start, so that the level begins with this count.
    Scripts::Controller::GameDataController::instance->playedGameCount = played;
    game.Start(word);
    game.Advance(0.5f);
}

inline void SetPlayed(int played) { Scripts::Controller::GameDataController::instance->playedGameCount = played; }

// A snapshot by value: fetch it again after advancing or tapping.
inline nlohmann::json Boosters(testing_support::TestGame& game) { return game.State()["boosters"]; }

inline std::string Banner() { return Scripts::Manager::WarningManager::instance->warningText->text; }

inline std::string Text(const std::string& key) { return Scripts::Util::Languages::Text(key); }

// Builds the expected banner from the same localised text, so Reach(2) does not depend on its
// wording.
inline std::string Reach(int levels) {
    return Scripts::Manager::LocalizationManager::Format(Text("booster_reach"), {std::to_string(levels)});
}

inline Scripts::Controller::TutorialThis& Spotlight() {
    return *Scripts::Manager::TutorialManager::instance->spotlight;
}

// A tap on a booster's button as the player makes it.
inline void Tap(testing_support::TestGame& game, const std::string& name) { game.Run(std::string("tap ") + kRow + name + "Button"); }

// The house banner's screens (show or hide the banner as the ad network does).
inline Scripts::Builder::HouseAdScreens& AdScreens(testing_support::TestGame& game) {
    return *game.scene().root().GetComponentInChildren<Scripts::Builder::HouseAdScreens>(true);
}

inline int Coins() { return Scripts::Manager::ShopManager::instance->Credit; }

}  // namespace booster_test
