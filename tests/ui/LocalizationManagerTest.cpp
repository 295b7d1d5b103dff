// LocalizationManager and LocalizedText in a scene, on small tables of their own.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/Log.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "ui/LanguageInfo.h"
#include "ui/LocalizationManager.h"
#include "ui/LocalizedText.h"
#include "tests/platform/TempDir.h"

using platform::Routine;
using platform::Scene;
using platform::Text;
using Scripts::Manager::LocalizationManager;
using Scripts::Manager::LocalizedText;
using Scripts::Util::LanguageInfo;

namespace {

class LocalizationTest : public ::testing::Test {
protected:
    void SetUp() override {
        store = std::make_shared<platform::MemoryPreferenceStore>();
        platform::PreferenceStore::SetCurrent(store);
        previousRoot = platform::Resources::Root();
        platform::Resources::SetRoot(data.path());
        data.Write("Data/en/localdata_en.txt", "hello=>Hello\nlevel=>Level {0} of {1}\nbroken=>a=>b\n");
        data.Write("Data/tr/localdata_tr.txt", "hello=>Merhaba\r\nlevel=>Seviye {0} / {1}\r\n");
        data.Write("Data/de/localdata_de.txt", "hello=>Hallo\n");
        previousHook = platform::Log::SetCapture([this](platform::LogLevel level, const std::string& line) {
            logs.emplace_back(level, line);
        });
    }
    void TearDown() override {
        scene.reset();
        platform::Log::SetCapture(previousHook);
        platform::Resources::SetRoot(previousRoot);
        platform::PreferenceStore::SetCurrent(nullptr);
        platform::Culture::SetDevice("");
    }

    LocalizationManager& StartManager() {
        return scene->root().AddChild("Localization").AddComponent<LocalizationManager>();
    }
    Text& TextWithKey(const std::string& key, platform::Element* parent = nullptr) {
        auto& e = (parent ? *parent : scene->root()).AddChild("text-" + key);
        auto& text = e.AddComponent<Text>();
        e.AddComponent<LocalizedText>(key);
        return text;
    }
    std::string StoredLanguage() const { return store->GetString("language", "<none>"); }

    TempDir data;
    std::filesystem::path previousRoot;
    std::shared_ptr<platform::MemoryPreferenceStore> store;
    platform::Log::Hook previousHook;
    std::vector<std::pair<platform::LogLevel, std::string>> logs;
    std::unique_ptr<Scene> scene = std::make_unique<Scene>();
};

// A word-list reload that takes a few frames, recording the order of the steps.
Routine SlowReload(std::vector<std::string>* steps, int frames) {
    steps->push_back("wordlists:start");
    for (int i = 0; i < frames; ++i) co_await platform::NextFrame();
    steps->push_back("wordlists:done");
}

}  // namespace

// --- first start and the stored language

TEST_F(LocalizationTest, FirstStartPicksTheDeviceLanguageOrEnglish) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"pt", "pt"}, {"pt-BR", "pt"}, {"fr_FR.UTF-8", "fr"}, {"de", "de"}, {"it", "it"}, {"es-MX", "es"},
        {"tr", "tr"}, {"Turkish", "tr"}, {"FRENCH", "fr"}, {"nl", "en"}, {"Dutch", "en"}, {"en-GB", "en"},
        {"", "en"}, {"p", "en"}, {"ptx", "en"},
    };
    for (const auto& [device, expected] : cases) {
        store->DeleteAll();
        LocalizationManager::SetDefaultLanguageIfMissing(device);
        EXPECT_EQ(StoredLanguage(), expected) << "device language " << device;
    }
}

TEST_F(LocalizationTest, FirstStartNeverOverwritesAStoredLanguage) {
    for (const std::string stored : {"de", "", "xx"}) {
        store->SetString("language", stored);
        LocalizationManager::SetDefaultLanguageIfMissing("fr");
        EXPECT_EQ(StoredLanguage(), stored);
    }
}

TEST_F(LocalizationTest, FirstStartWithoutArgumentReadsTheDeviceCulture) {
    platform::Culture::SetDevice("pt-BR");
    LocalizationManager::SetDefaultLanguageIfMissing();
    EXPECT_EQ(StoredLanguage(), "pt");
}

TEST_F(LocalizationTest, StartLoadsTheStoredLanguage) {
    store->SetString("language", "tr");
    auto& m = StartManager();
    EXPECT_EQ(m.language, "tr");
    EXPECT_EQ(m.languageIndex, LanguageInfo::IndexOf("tr"));
    EXPECT_TRUE(m.isdictready);
    EXPECT_EQ(m.GetLocalizedValue("hello"), "Merhaba");  // the CR of the CRLF line is not part of the value
    EXPECT_EQ(m.GetLocalizedValue("missing"), "");
    EXPECT_TRUE(logs.empty());
}

TEST_F(LocalizationTest, StoredValuesWithoutATableFallBackToEnglish) {
    struct Case {
        bool stored;
        std::string value;
        bool warns;
    };
    for (const auto& c : std::vector<Case>{{false, "", false}, {true, "", false}, {true, "xx", true}, {true, "EN", true}}) {
        scene.reset();  // a fresh world: the old manager goes first
        scene = std::make_unique<Scene>();
        logs.clear();
        store->DeleteAll();
        if (c.stored) store->SetString("language", c.value);
        auto& m = StartManager();
        EXPECT_EQ(m.language, "en") << c.value;
        EXPECT_EQ(m.languageIndex, 0) << c.value;
        EXPECT_EQ(m.GetLocalizedValue("hello"), "Hello") << c.value;
        if (c.warns) {
            ASSERT_EQ(logs.size(), 1u) << c.value;
            EXPECT_EQ(logs[0].first, platform::LogLevel::Warning);
            EXPECT_EQ(logs[0].second, "Unknown language \"" + c.value + "\", using \"en\"");
        } else {
            EXPECT_TRUE(logs.empty()) << c.value;
        }
        // The stored value is left as it was.
        EXPECT_EQ(store->HasKey("language"), c.stored);
    }
}

TEST_F(LocalizationTest, AValueHoldingTheSeparatorReadsAsEmpty) {
    auto& m = StartManager();
    EXPECT_EQ(m.GetLocalizedValue("broken"), "");
    EXPECT_EQ(m.GetLocalizedValue("level"), "Level {0} of {1}");
}

TEST_F(LocalizationTest, AMissingTableKeepsTheGameRunningWithEmptyTexts) {
    store->SetString("language", "es");  // known language, no file in this fixture
    auto& m = StartManager();
    EXPECT_EQ(m.language, "es");
    EXPECT_TRUE(m.isdictready);
    EXPECT_EQ(m.GetLocalizedValue("hello"), "");
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_EQ(logs[0].first, platform::LogLevel::Warning);
    EXPECT_EQ(logs[0].second.rfind("Text table Data/es/localdata_es could not be read: ", 0), 0u) << logs[0].second;
}

// --- cultures and formatting

TEST_F(LocalizationTest, CulturesOfTheLanguages) {
    platform::Culture::SetDevice("tr-TR");  // a device whose rules differ from the game's language
    for (const auto& info : LanguageInfo::All())
        EXPECT_EQ(LocalizationManager::GetCultureInfo(info.code).Name(), info.culture) << info.code;
    EXPECT_EQ(LocalizationManager::GetCultureInfo("xx").Name(), "tr-TR");
    // An Italian list is upper-cased the Italian way even on a Turkish device.
    EXPECT_EQ(LocalizationManager::GetCultureInfo("it").ToUpper(u"pizza"), u"PIZZA");

    store->SetString("language", "de");
    auto& m = StartManager();
    EXPECT_EQ(m.GetCultureInfo().Name(), "de-DE");
    EXPECT_EQ(m.FormatNumbers(1234567), "1.234.567");
    store->SetString("language", "en");
    m.SetLanguage();
    EXPECT_EQ(m.FormatNumbers(-1234), "-1,234");
    EXPECT_EQ(m.GetCultureInfo().ToUpper(u"iı"), u"II");
    m.SetLanguage("tr");
    EXPECT_EQ(m.GetCultureInfo().ToUpper(u"iı"), u"İI");
}

TEST(LocalizationFormat, ReplacesNumberedPlaceholdersOnce) {
    struct Case {
        std::string text;
        std::vector<std::string> args;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"Levels left: {0}", {"3"}, "Levels left: 3"},
        {"{1} / {0} / {1}", {"a", "b"}, "b / a / b"},
        {"Claim {0}", {"25<sprite=0>"}, "Claim 25<sprite=0>"},
        {"{0}", {"{1}"}, "{1}"},           // arguments are not formatted again
        {"{2} {0}", {"x"}, "{2} x"},        // no argument: left as written
        {"{} {x} {0", {"x"}, "{} {x} {0"},  // not placeholders
        {"{10}", {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "ten"}, "ten"},
        {"", {"x"}, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(LocalizationManager::Format(c.text, c.args), c.expected) << c.text;
}

// --- LocalizedText

TEST_F(LocalizationTest, LocalizedTextWaitsForTheManager) {
    auto& text = TextWithKey("hello");  // made before the manager exists
    scene->Advance(0.1f);
    EXPECT_EQ(text.text, "");
    StartManager();
    scene->Frame();
    EXPECT_EQ(text.text, "Hello");
}

TEST_F(LocalizationTest, LocalizedTextWithArgumentsAndWithoutTextComponent) {
    StartManager();
    auto& e = scene->root().AddChild("level");
    auto& text = e.AddComponent<Text>();
    auto& localized = e.AddComponent<LocalizedText>("level", std::vector<std::string>{"3", "10"});
    EXPECT_EQ(text.text, "Level 3 of 10");
    localized.SetKey("hello");
    EXPECT_EQ(text.text, "Hello");

    auto& bare = scene->root().AddChild("bare").AddComponent<LocalizedText>("hello");
    bare.SetLocalizedText();  // no text component: nothing to fill, nothing breaks
    scene->Frame();
}

TEST_F(LocalizationTest, AHiddenLocalizedTextIsFilledWhenShown) {
    StartManager();
    auto& holder = scene->root().AddChild("popup");
    holder.SetActive(false);
    auto& text = TextWithKey("hello", &holder);
    scene->Frame();
    EXPECT_EQ(text.text, "");
    holder.SetActive(true);
    EXPECT_EQ(text.text, "Hello");
}

// --- changing the language

TEST_F(LocalizationTest, ConfirmingAnotherLanguageReloadsEverythingInOrder) {
    auto& m = StartManager();
    std::vector<std::string> steps;
    m.reloadWordLists = [&] {
        EXPECT_EQ(m.language, "tr");  // the choice is applied before the lists load
        return SlowReload(&steps, 3);
    };
    m.rebuildKeyboard = [&] {
        steps.push_back("keyboard:" + m.GetLocalizedValue("hello"));  // after the new table
    };
    m.clearLevelGuesses = [&] { steps.push_back("guesses"); };
    m.reloadStatistics = [&] { steps.push_back("statistics"); };
    m.closeLanguagePopup = [&] { steps.push_back("close"); };
    m.languageChanged.push_back([&] { steps.push_back("changed"); });

    auto& shown = TextWithKey("hello");
    auto& hiddenHolder = scene->root().AddChild("hidden");
    auto& hidden = TextWithKey("hello", &hiddenHolder);
    hiddenHolder.SetActive(false);
    ASSERT_EQ(shown.text, "Hello");

    m.OpenLanguagePanel();
    m.OnClickLanguageButton("tr");
    EXPECT_EQ(m.preselectedLanguage(), "tr");
    EXPECT_EQ(m.language, "en");  // nothing applied yet
    m.CloseLanguagePanelWithChaging();
    EXPECT_TRUE(steps.empty());  // the confirm waits one frame first
    scene->Advance(0.5f);

    EXPECT_EQ(steps, (std::vector<std::string>{"wordlists:start", "wordlists:done", "keyboard:Merhaba", "changed",
                                               "guesses", "statistics", "close"}));
    EXPECT_EQ(StoredLanguage(), "tr");
    EXPECT_EQ(m.languageIndex, LanguageInfo::IndexOf("tr"));
    EXPECT_EQ(shown.text, "Merhaba");
    EXPECT_EQ(hidden.text, "Merhaba");  // refreshed while hidden
    EXPECT_FALSE(m.isChangingLanguage());
    EXPECT_EQ(m.preselectedLanguage(), "");
}

TEST_F(LocalizationTest, ConfirmingTheSameLanguageStillClearsGuessesAndReloadsStatistics) {
    auto& m = StartManager();
    std::vector<std::string> steps;
    m.reloadWordLists = [&] { return SlowReload(&steps, 1); };
    m.clearLevelGuesses = [&] { steps.push_back("guesses"); };
    m.reloadStatistics = [&] { steps.push_back("statistics"); };
    m.closeLanguagePopup = [&] { steps.push_back("close"); };

    m.OpenLanguagePanel();
    m.OnClickLanguageButton("de");
    m.OnClickLanguageButton("en");  // back to the current one before confirming
    m.CloseLanguagePanelWithChaging();
    scene->Advance(0.2f);
    EXPECT_EQ(steps, (std::vector<std::string>{"guesses", "statistics", "close"}));
    EXPECT_FALSE(store->HasKey("language"));  // nothing was stored
}

TEST_F(LocalizationTest, ASecondConfirmWhileChangingIsIgnored) {
    auto& m = StartManager();
    int reloads = 0, closes = 0;
    std::vector<std::string> steps;
    m.reloadWordLists = [&] {
        ++reloads;
        return SlowReload(&steps, 5);
    };
    m.closeLanguagePopup = [&] { ++closes; };
    m.OpenLanguagePanel();
    m.OnClickLanguageButton("de");
    m.CloseLanguagePanelWithChaging();
    scene->Frame();
    scene->Frame();
    m.CloseLanguagePanelWithChaging();
    scene->Advance(0.5f);
    EXPECT_EQ(reloads, 1);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(m.language, "de");

    m.CloseLanguagePanelWithChaging();  // and works again afterwards
    scene->Advance(0.1f);
    EXPECT_EQ(closes, 2);
}

TEST_F(LocalizationTest, ClosingThePopupDropsTheChoice) {
    auto& m = StartManager();
    m.OpenLanguagePanel();
    m.OnClickLanguageButton("de");
    m.CloseLanguagePanel();
    scene->Advance(0.2f);
    EXPECT_EQ(m.language, "en");
    EXPECT_EQ(m.preselectedLanguage(), "");
    EXPECT_FALSE(store->HasKey("language"));
}

TEST_F(LocalizationTest, ThePopupSpeaksTheChosenLanguageAndTypesItsConfirmLabel) {
    auto& m = StartManager();
    auto& popup = scene->root().AddChild("LanguageSelect");
    m.selectLanguageText = &popup.AddChild("select").AddComponent<Text>();
    m.languageLabelText = &popup.AddChild("label").AddComponent<Text>();
    m.ConfirmButtonText = &popup.AddChild("confirm").AddComponent<Text>();
    std::vector<int> highlighted;
    m.highlightLanguageButton = [&](int i) { highlighted.push_back(i); };

    m.OpenLanguagePanel();
    EXPECT_EQ(m.selectLanguageText->text, "Select Language");
    EXPECT_EQ(m.ConfirmButtonText->text, "Confirm");

    const int de = LanguageInfo::IndexOf("de");
    m.OnClickLanguageButton("de");
    EXPECT_EQ(m.selectLanguageText->text, "Sprache wählen");
    EXPECT_EQ(m.languageLabelText->text, "Sprache");
    EXPECT_EQ(highlighted, (std::vector<int>{0, de}));

    // "Bestätigen" (10 characters, one of them two bytes) appears over 0.35 s.
    EXPECT_EQ(m.ConfirmButtonText->text, "Bestätigen");
    EXPECT_EQ(m.ConfirmButtonText->maxVisibleCharacters, 0);
    scene->Advance(0.2f);
    const int midway = m.ConfirmButtonText->maxVisibleCharacters;
    EXPECT_GT(midway, 3);
    EXPECT_LT(midway, 8);
    scene->Advance(0.2f);
    EXPECT_EQ(m.ConfirmButtonText->maxVisibleCharacters, -1);

    // Another choice mid-way restarts the typing; an unknown code changes nothing.
    m.OnClickLanguageButton("fr");
    scene->Frame();
    m.OnClickLanguageButton("xx");
    EXPECT_EQ(m.preselectedLanguage(), "fr");
    scene->Advance(0.4f);
    EXPECT_EQ(m.ConfirmButtonText->text, "Confirmer");
    EXPECT_EQ(m.ConfirmButtonText->maxVisibleCharacters, -1);

    // Closed without confirming, it opens again in the current language.
    m.CloseLanguagePanel();
    m.OpenLanguagePanel();
    EXPECT_EQ(m.selectLanguageText->text, "Select Language");
    EXPECT_EQ(m.ConfirmButtonText->text, "Confirm");
}

TEST_F(LocalizationTest, TheConfirmButtonIsBoundWhenTheManagerStarts) {
    scene->BeginBuild();
    auto& e = scene->root().AddChild("Localization");
    auto& m = e.AddComponent<LocalizationManager>();
    auto& button = e.AddChild("confirm").AddComponent<platform::Button>();
    m.confirmButton = &button;
    scene->EndBuild();
    int closes = 0;
    m.closeLanguagePopup = [&] { ++closes; };
    m.OnClickLanguageButton("it");
    button.Click();
    scene->Advance(0.1f);
    EXPECT_EQ(m.language, "it");
    EXPECT_EQ(closes, 1);
}
