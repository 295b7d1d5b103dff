#include "TestGame.h"

#include "FakeOnlineServices.h"
#include "FakeStoreReview.h"
#include "FakeUrlOpener.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>

#include "core/DictionaryManager.h"
#include "core/GameManager.h"
#include "core/Languages.h"
#include "platform/Resources.h"
#include "platform/Utf.h"
#include "platform/services/LocalNotifications.h"
#include "shell/ads/HouseAdScreens.h"
#include "ui/pelmoui/PelmoUIManager.h"

namespace testing_support {

TestGame::TestGame() : TestGame(Options{}) {}

TestGame::TestGame(Options options) {
    previousHook_ = platform::Log::SetCapture([this](platform::LogLevel, const std::string& line) { logs_.push_back(line); });
#ifdef WORDVEIL_SOURCE_DIR
    platform::Resources::SetRoot(WORDVEIL_SOURCE_DIR);
#endif
    store_ = options.store ? options.store : std::make_shared<platform::MemoryPreferenceStore>();
    if (!options.language.empty() && !store_->HasKey("language")) store_->SetString("language", options.language);
    platform::PreferenceStore::SetCurrent(store_);
    services_ = options.services ? options.services : std::make_shared<FakeServices>();
    services_->Install();
    // Links tapped in tests open nothing outside.
    platform::UrlOpener::SetCurrent(std::make_shared<platform::FakeUrlOpener>());
    // Reminders are recorded, the store review answers at once: nothing leaves the test.
    platform::LocalNotifications::SetCurrent(std::make_shared<platform::RecordingLocalNotifications>());
    platform::StoreReview::SetCurrent(std::make_shared<platform::FakeStoreReview>());
    fakeOnline_ = options.fakeOnline;
    if (fakeOnline_) Scripts::Service::OnlineServices::SetCurrent(std::make_shared<FakeOnlineServices>());
    scene_ = std::make_unique<platform::Scene>();
    scene_->AddLateStep([] { platform::Resources::Poll(); });
    game_ = Scripts::Builder::GameSceneBuilder::Build(*scene_);
    driver_ = std::make_unique<Scripts::Shell::HeadlessDriver>(*scene_, out_);
    if (options.banner)
        if (auto* ads = scene_->root().GetComponentInChildren<Scripts::Builder::HouseAdScreens>(true))
            ads->ShowBanner("challenge");
    for (int i = 0; i < 60; ++i) {
        auto* dict = Scripts::Manager::DictionaryManager::instance;
        if (dict && dict->loadingDone()) break;
        scene_->Frame();
    }
}

TestGame::~TestGame() {
    driver_.reset();
    scene_.reset();
    FakeServices::Uninstall();
    platform::UrlOpener::SetCurrent(nullptr);
    platform::LocalNotifications::SetCurrent(nullptr);
    platform::StoreReview::SetCurrent(nullptr);
    if (fakeOnline_) Scripts::Service::OnlineServices::SetCurrent(nullptr);
    platform::Log::SetCapture(previousHook_);
}

bool TestGame::BannerFromEnvironment() {
    const char* value = std::getenv("WORDVEIL_TEST_BANNER");
    return value && std::string_view(value) == "1";
}

void TestGame::UseWords(const std::string& list) {
    Scripts::Manager::DictionaryManager::instance->SetAllWords(list, Scripts::Util::Languages::Current());
}

void TestGame::Start(const std::u16string& answer) {
    // Levels are played on the page "GamePlay" (hidden while another page shows).
    PelmoUI::PelmoUIManager::Open("GamePlay", PelmoUI::UIType::Page);
    Scripts::Manager::GameManager::instance->PrepareLevel(Scripts::PuzzleType::Regular, answer, false);
    Advance(1.0f);  // the fifth tile of row 0 is ready after 0.9 s
}

std::string TestGame::Run(const std::string& commands) {
    out_.str("");
    std::istringstream in(commands);
    driver_->Run(in);
    return out_.str();
}

nlohmann::json TestGame::State() { return driver_->State(); }

void TestGame::Guess(const std::u16string& word) {
    Run("type " + platform::Utf::ToUtf8(word) + "\nkey ENTER\n");
}

bool TestGame::Logged(const std::string& line) const {
    return std::find(logs_.begin(), logs_.end(), line) != logs_.end();
}

}  // namespace testing_support
