// The saved rows of a regular level belong to the level and the word they
// were typed on: they never come back on another level, nor get scored
// against another word.
#include <gtest/gtest.h>

#include <memory>

#include "core/DictionaryManager.h"
#include "core/GameManager.h"
#include "core/SavedGuesses.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/Utf.h"
#include "TestGame.h"

using Scripts::Manager::DictionaryManager;
using Scripts::Manager::GameManager;
using Scripts::Manager::SavedGuesses;
using testing_support::TestGame;

namespace {

std::shared_ptr<platform::MemoryPreferenceStore> StoreAtCounter(int counter) {
    auto store = std::make_shared<platform::MemoryPreferenceStore>();
    store->SetInt(DictionaryManager::kActiveWordIndexKey, counter);
    return store;
}

TestGame::Options With(std::shared_ptr<platform::MemoryPreferenceStore> store) {
    TestGame::Options o;
    o.store = std::move(store);
    return o;
}

std::string LevelWord() { return platform::Utf::ToUtf8(DictionaryManager::instance->GetCurrentWord()); }

// Two accepted words that are not `answer`.
std::vector<std::string> TwoOthers(TestGame& game, const std::string& answer) {
    std::vector<std::string> picks;
    for (std::string w : {"CRANE", "STONE", "GHOST"})
        if (w != answer && picks.size() < 2) picks.push_back(w);
    game.UseWords("CRANE,STONE,GHOST," + answer);
    return picks;
}

}  // namespace

// Quitting during the level end (the leaderboard step may wait on the
// network) leaves the won rows stored, but the counter has moved on.
TEST(SavedLevel, AWonLevelsRowsDoNotComeBackOnTheNextLevel) {
    auto store = StoreAtCounter(1);
    std::string won;
    {
        TestGame game(With(store));
        won = LevelWord();
        auto others = TwoOthers(game, won);
        game.Run("tap UI/Pages/Main/PlayButton\nadvance 2\ntype " + others[0] + "\nkey ENTER\nadvance 2\ntype " + won +
                 "\nkey ENTER\nadvance 0.5");
        ASSERT_EQ(game.State()["counter"], 2);
    }
    TestGame game(With(store));
    ASSERT_NE(LevelWord(), won);
    game.Run("tap UI/Pages/Main/PlayButton\nadvance 2.5");
    auto s = game.State();
    EXPECT_EQ(s["level"]["answer"], LevelWord());
    EXPECT_TRUE(s["level"]["guesses"].empty());
    EXPECT_EQ(s["level"]["currentRow"], 0);
    EXPECT_EQ(s["level"]["rows"][0][0]["char"], "");
    EXPECT_EQ(store->GetString(SavedGuesses::kGuessesKey), "[]");
}

// A new game version may ship other level words: the level in progress
// keeps the word its rows were scored against.
TEST(SavedLevel, ALevelInProgressKeepsItsWordWhenTheLevelWordsChange) {
    auto store = StoreAtCounter(1);
    std::string word;
    nlohmann::json before;
    {
        TestGame game(With(store));
        word = LevelWord();
        auto others = TwoOthers(game, word);
        game.Run("tap UI/Pages/Main/PlayButton\nadvance 2\ntype " + others[0] + "\nkey ENTER\nadvance 2\ntype " +
                 others[1] + "\nkey ENTER\nadvance 2");
        before = game.State();
        ASSERT_EQ(before["level"]["guesses"].size(), 2u);
    }
    TestGame game(With(store));
    auto* dict = DictionaryManager::instance;
    for (auto& record : dict->wordDataList)
        if (record.languageKey == "en") record.data[1] = u"OTHER";
    ASSERT_EQ(LevelWord(), "OTHER");
    game.UseWords("CRANE,STONE,GHOST,OTHER," + word);
    game.Run("tap UI/Pages/Main/PlayButton\nadvance 2.5");
    auto after = game.State();
    EXPECT_EQ(after["level"]["answer"], word);
    EXPECT_EQ(after["level"]["guesses"], before["level"]["guesses"]);
    EXPECT_EQ(after["level"]["rows"][0], before["level"]["rows"][0]);
    EXPECT_EQ(after["level"]["rows"][1], before["level"]["rows"][1]);
    EXPECT_EQ(after["keys"], before["keys"]);
    // It is won with its own word, and the next level plays the list's.
    game.Run("type " + word + "\nkey ENTER\nadvance 1");
    EXPECT_EQ(game.State()["counter"], 2);
}

// Saved rows as the store may hold them: written before the level and word
// were kept beside them, by another level, or with entries that are no words.
TEST(SavedLevel, SavedRowsAreReplayedOnlyOnTheirOwnLevel) {
    struct Case {
        const char* name;
        const char* guesses;
        int counter;  // -1: not stored
        bool ownWord;
        std::vector<std::string> replayed;
        const char* logged;
    };
    const Case cases[] = {
        {"own level", R"(["CRANE","STONE"])", 1, true, {"CRANE", "STONE"}, nullptr},
        {"no level kept", R"(["CRANE"])", -1, false, {}, "saved guesses do not say their level's word; level 2 starts afresh"},
        {"another level", R"(["CRANE"])", 0, true, {}, "saved guesses belong to level 1, not 2; dropped"},
        {"entries that are no words", R"(["AB","TOOLONGWORD","12345","CRANE"])", 1, true, {"CRANE"},
         "saved guess \"12345\" is not a five-letter word; dropped"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto store = StoreAtCounter(1);
        TestGame game(With(store));
        const std::string word = LevelWord();
        game.UseWords("CRANE,STONE," + word);
        store->SetString(SavedGuesses::kGuessesKey, c.guesses);
        if (c.counter >= 0) store->SetInt(SavedGuesses::kCounterKey, c.counter);
        if (c.ownWord) store->SetString(SavedGuesses::kAnswerKey, word);
        game.Run("resume\nadvance 2");
        auto s = game.State();
        EXPECT_EQ(s["level"]["guesses"], nlohmann::json(c.replayed));
        EXPECT_EQ(s["level"]["currentRow"], c.replayed.size());
        if (c.logged) { EXPECT_TRUE(game.Logged(c.logged)); }
        if (c.replayed.empty()) { EXPECT_EQ(store->GetString(SavedGuesses::kGuessesKey), "[]"); }
    }
}
