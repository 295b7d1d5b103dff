#pragma once
// The whole game scene for benchmarks: shipped data, an in-memory store,
// the word lists of `language` loaded.
#include <memory>
#include <string>
#include <vector>

#include "core/DictionaryManager.h"
#include "online/LeaderboardPanel.h"
#include "platform/Log.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "platform/Utf.h"
#include "shell/GameSceneBuilder.h"
#include "shell/HeadlessDriver.h"
#include "ui/pelmoui/PelmoPageChild.h"
#include "ui/pelmoui/PelmoUIManager.h"

inline std::unique_ptr<platform::Scene> MakeBenchGame(const std::string& language = "en") {
    platform::Log::SetQuiet(true);
    platform::Resources::SetRoot(WORDVEIL_SOURCE_DIR);
    auto store = std::make_shared<platform::MemoryPreferenceStore>();
    store->SetString("language", language);
    platform::PreferenceStore::SetCurrent(store);
    auto scene = std::make_unique<platform::Scene>();
    scene->AddLateStep([] { platform::Resources::Poll(); });
    Scripts::Builder::GameSceneBuilder::Build(*scene);
    auto* dict = Scripts::Manager::DictionaryManager::instance;
    for (int i = 0; i < 10 && dict && !dict->loadingDone(); ++i) scene->Frame();
    return scene;
}

// Starts a level on the first accepted word, enters the second one and runs
// `afterEnter` seconds of the reveal (0.3 s: columns 0 and 1 revealing).
inline void PlayToReveal(Scripts::Shell::HeadlessDriver& driver, platform::Scene& scene, float afterEnter) {
    auto* dict = Scripts::Manager::DictionaryManager::instance;
    auto words = dict->allWords.Sorted();
    driver.Execute("start " + platform::Utf::ToUtf8(words[0]));
    scene.Advance(1.0f);
    driver.Execute("type " + platform::Utf::ToUtf8(words[1]));
    driver.Execute("key ENTER");
    scene.Advance(afterEnter);
}

// The leaderboard page with a full board: 50 rows (names of several
// languages, medals on the first three) and the own row, open and settled.
inline Scripts::Controller::LeaderboardPanel& OpenFullBoard(platform::Scene& scene) {
    auto* panel = PelmoUI::PelmoUIManager::GetPage("LeaderBoard")->element().GetComponent<Scripts::Controller::LeaderboardPanel>();
    static const char* kNames[] = {"Ayşe", "Jürgen", "Élodie", "Nuño", "İlkay", "Ömer", "Sofía", "Björn"};
    std::vector<Scripts::Service::LeaderboardData> rows;
    for (int i = 0; i < 50; ++i) {
        Scripts::Service::LeaderboardData row;
        row.rank = i + 1;
        row.score = 5000 - i * 37;
        row.displayName = std::string(kNames[i % 8]) + "_" + std::to_string(i);
        row.owner_id = "owner-" + std::to_string(i);
        rows.push_back(row);
    }
    panel->SetDefaultLeaderBoardPanel(rows);
    Scripts::Service::LeaderboardData own;
    own.rank = 1234;
    own.score = 321;
    own.displayName = "Player";
    panel->SetUserData(own);
    PelmoUI::PelmoUIManager::Open("LeaderBoard", PelmoUI::UIType::Page);
    scene.Advance(1.0f);
    return *panel;
}
