#pragma once
// The whole game scene for benchmarks: shipped data, an in-memory store,
// the word lists of `language` loaded.
#include <memory>
#include <string>

#include "core/DictionaryManager.h"
#include "platform/Log.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "shell/GameSceneBuilder.h"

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
