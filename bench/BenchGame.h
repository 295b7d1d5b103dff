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
#include "platform/Utf.h"
#include "shell/GameSceneBuilder.h"
#include "shell/HeadlessDriver.h"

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
