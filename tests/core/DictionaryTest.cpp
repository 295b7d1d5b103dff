#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "core/DictionaryManager.h"
#include "platform/MemoryPreferenceStore.h"
#include "ui/LocalizationManager.h"
#include "core/WordData.h"
#include "core/WordList.h"
#include "platform/Culture.h"
#include "platform/Resources.h"
#include "TestGame.h"

using Scripts::WordData;
using Scripts::Manager::DictionaryManager;
using testing_support::TestGame;

namespace {
// A game whose store holds the level counter `stored` before it starts.
std::unique_ptr<TestGame> GameWithStoredCounter(int32_t stored, const char* language = "en") {
    auto store = std::make_shared<platform::MemoryPreferenceStore>();
    store->SetInt(DictionaryManager::kActiveWordIndexKey, stored);
    TestGame::Options o;
    o.language = language;
    o.store = store;
    return std::make_unique<TestGame>(o);
}
}  // namespace

TEST(WordLists, AcceptedListSplitsUpperCasesAndDropsDuplicates) {
    TestGame game;
    auto* dict = DictionaryManager::instance;
    dict->SetAllWords("abc,ABC\r\nxyz,,\n", "en");
    EXPECT_EQ(dict->allWords.Sorted(), (std::vector<std::u16string>{u"ABC", u"XYZ"}));
    EXPECT_TRUE(dict->LookUpAllWords(u"XYZ"));
    EXPECT_FALSE(dict->LookUpAllWords(u"xyz"));
}

TEST(WordLists, TurkishListsUseTheDottedCapitalI) {
    TestGame game;
    auto* dict = DictionaryManager::instance;
    dict->SetAllWords("kilim", "tr");
    EXPECT_TRUE(dict->LookUpAllWords(u"K\u0130L\u0130M"));
    EXPECT_FALSE(dict->LookUpAllWords(u"KILIM"));
    dict->SetAllWords("kilim", "en");
    EXPECT_TRUE(dict->LookUpAllWords(u"KILIM"));
}

TEST(WordLists, LevelWordPreparationSplitsAtBlanksAndHyphensToo) {
    WordData data;
    data.languageKey = "en";
    data.textAssetData = "ab-cd ef,AB";
    data.SetTextAssetToData();
    EXPECT_EQ(data.data, (std::vector<std::u16string>{u"AB", u"CD", u"EF"}));
}

TEST(WordLists, GuessesAreRejectedUntilTheFirstListIsLoaded) {
    platform::PreferenceStore::SetCurrent(std::make_shared<platform::MemoryPreferenceStore>());
    platform::Resources::SetRoot(WORDVEIL_SOURCE_DIR);
    platform::Scene scene;
    auto& dict = scene.root().AddChild("d").AddComponent<DictionaryManager>();
    dict.Start();
    EXPECT_FALSE(dict.isWordListReady);
    EXPECT_FALSE(dict.LookUpAllWords(u"APPLE"));
    scene.Advance(0.1f);
    EXPECT_TRUE(dict.isWordListReady);
    EXPECT_FALSE(dict.allWords.empty());
}

TEST(WordLists, AChallengeListUsesItsOwnLanguageEvenOnATurkishDeviceAndKeepsDuplicates) {
    TestGame game;
    auto root = std::filesystem::temp_directory_path() / ("wordveil-challenge-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "Data" / "it");
    std::ofstream(root / "Data" / "it" / "all_wordlist_5.txt") << "pizza\nbikin\npizza\n";
    platform::Resources::SetRoot(root);
    platform::Culture::SetDevice("tr-TR");
    auto* dict = DictionaryManager::instance;
    auto h = dict->StartRoutine(dict->LoadAllWordListForChallenge("it"));
    game.Advance(0.1f);
    EXPECT_FALSE(h.IsRunning());
    EXPECT_EQ(dict->allWordsForChallange,
              (std::vector<std::u16string>{u"PIZZA", u"BIKIN", u"PIZZA"}));
    EXPECT_TRUE(dict->LookUpAllWordsForFriendChallange(u"BIKIN"));
    // A missing list keeps what was loaded before.
    dict->StartRoutine(dict->LoadAllWordListForChallenge("xx"));
    game.Advance(0.1f);
    EXPECT_EQ(dict->allWordsForChallange.size(), 3u);
    platform::Culture::SetDevice("");
    platform::Resources::SetRoot(WORDVEIL_SOURCE_DIR);
    std::filesystem::remove_all(root);
}

TEST(WordLists, LevelCounterIsSharedByEveryLanguage) {
    TestGame game;
    auto* dict = DictionaryManager::instance;
    for (int i = 0; i < 12; ++i) dict->IncreaseLevel();
    EXPECT_EQ(game.store().GetInt("ActiveWordIndex"), 12);
    const WordData* german = nullptr;
    for (auto& d : dict->wordDataList)
        if (d.languageKey == "de") german = &d;
    ASSERT_NE(german, nullptr);
    // Only the starting language's level words are read at start.
    EXPECT_TRUE(german->data.empty());
    Scripts::Manager::LocalizationManager::instance->SetLanguage("de");
    dict->GetWordData();
    ASSERT_NE(dict->activeWordData, nullptr);
    EXPECT_EQ(dict->activeWordData, german);
    ASSERT_GT(german->data.size(), 12u);
    EXPECT_EQ(dict->GetCurrentWord(), german->data[12]);
}

// A damaged or edited counter is brought into range when it is read (and
// stored so), and the level it names can be played.
TEST(WordLists, AStoredLevelCounterOutOfRangeIsClampedAndPlayable) {
    struct Case {
        int32_t stored;
        int32_t counter;
        bool logged;
    };
    for (const Case& c : {Case{-4, 0, true}, Case{INT32_MIN, 0, true}, Case{12, 12, false},
                          Case{INT32_MAX, DictionaryManager::kMaxLevelCounter, true}}) {
        SCOPED_TRACE(c.stored);
        auto started = GameWithStoredCounter(c.stored);
        TestGame& game = *started;
        auto* dict = DictionaryManager::instance;
        EXPECT_EQ(dict->ActiveWordCount(), c.counter);
        EXPECT_EQ(game.store().GetInt(DictionaryManager::kActiveWordIndexKey), c.counter);
        EXPECT_EQ(game.Logged("stored level counter " + std::to_string(c.stored) + " is out of range; using " +
                              std::to_string(c.counter)),
                  c.logged);
        if (c.counter > 0) {
            EXPECT_EQ(dict->GetWord().size(), 5u);
            game.Run("tap UI/Pages/Main/PlayButton\nadvance 2");
            EXPECT_EQ(game.State()["page"], "GamePlay");
        }
        // The counter never passes its ceiling.
        dict->IncreaseLevel();
        EXPECT_LE(dict->ActiveWordCount(), DictionaryManager::kMaxLevelCounter);
    }
}

// Past the last level word the list starts again from its first line (the
// tutorial's answer, played at counter 0 long before): every level has a word
// and the levels around the end never repeat one another, in every language,
// also when a language change lands a counter past a shorter list's end.
TEST(WordLists, PastTheLastLevelWordTheListStartsAgainWithoutRepeats) {
    for (const char* language : {"en", "it", "de"}) {
        SCOPED_TRACE(language);
        size_t size = 0;
        {
            auto probe = GameWithStoredCounter(0, language);
            ASSERT_NE(DictionaryManager::instance->activeWordData, nullptr);
            size = DictionaryManager::instance->activeWordData->data.size();
        }
        ASSERT_GT(size, 10u);
        auto game = GameWithStoredCounter(static_cast<int32_t>(size) - 5, language);
        auto* dict = DictionaryManager::instance;
        const auto& words = dict->activeWordData->data;
        std::vector<std::u16string> played;
        for (int i = 0; i < 10; ++i) {
            played.push_back(dict->GetWord());
            dict->IncreaseLevel();
        }
        EXPECT_EQ(played[4], words.back());
        EXPECT_EQ(played[5], words.front());
        for (size_t i = 0; i < played.size(); ++i) {
            EXPECT_EQ(played[i].size(), 5u) << "level " << i;
            for (size_t j = 0; j < i; ++j) EXPECT_NE(played[i], played[j]) << "levels " << j << " and " << i;
        }
    }
}

// A language whose level words could not be read starts no level.
TEST(WordLists, WithoutLevelWordsThePlayButtonStartsNoEmptyLevel) {
    auto started = GameWithStoredCounter(3);
    TestGame& game = *started;
    auto* dict = DictionaryManager::instance;
    for (auto& record : dict->wordDataList)
        if (&record == dict->activeWordData) record.data.clear();
    ASSERT_NE(dict->activeWordData, nullptr);
    EXPECT_TRUE(dict->GetWord().empty());
    game.Run("tap UI/Pages/Main/PlayButton\nadvance 2");
    EXPECT_NE(game.State()["page"], "GamePlay");
    EXPECT_TRUE(game.Logged("no level word for level 3"));
}
