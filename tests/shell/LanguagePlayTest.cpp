#include <gtest/gtest.h>

#include "core/DictionaryManager.h"
#include "core/Languages.h"
#include "platform/Utf.h"
#include "TestGame.h"

using testing_support::TestGame;

// Every language plays end to end through the driver: change language, start
// a level on its own words, a wrong guess, then the answer.
TEST(LanguagePlay, EveryLanguagePlaysALevelThroughTheDriver) {
    TestGame game;
    for (auto code : Scripts::Util::Languages::kCodes) {
        SCOPED_TRACE(std::string(code));
        game.Run("lang " + std::string(code));
        auto state = game.State();
        ASSERT_EQ(state["language"], code);
        auto* dict = Scripts::Manager::DictionaryManager::instance;
        ASSERT_TRUE(dict->isWordListReady);
        std::string answer = platform::Utf::ToUtf8(dict->activeWordData->data.at(5));
        std::string other;
        for (auto& w : dict->allWords.Sorted()) {
            std::string candidate = platform::Utf::ToUtf8(w);
            if (candidate != answer) { other = candidate; break; }
        }
        game.Run("start " + answer + "\nadvance 1\ntype " + other + "\nkey ENTER\nadvance 2\ntype " + answer +
                 "\nkey ENTER");
        state = game.State();
        EXPECT_EQ(state["level"]["guesses"], nlohmann::json::array({other, answer}));
        for (auto& tile : state["level"]["rows"][1]) EXPECT_EQ(tile["status"], 6);
        EXPECT_NE(state["submit"]["label"], "");
    }
}

TEST(LanguagePlay, TurkishDottedAndDotlessIAreDifferentLetters) {
    TestGame game;
    game.Run("lang tr\nstart kadın\nadvance 1\ntype kilim\nkey ENTER\nadvance 1");
    auto state = game.State();
    ASSERT_EQ(state["level"]["answer"], "KADIN");
    ASSERT_EQ(state["level"]["guesses"], nlohmann::json::array({"KİLİM"}));
    // K is right; the dotted İ is not the answer's dotless I.
    EXPECT_EQ(state["level"]["rows"][0][0]["status"], 6);
    EXPECT_EQ(state["level"]["rows"][0][1]["status"], 4);
    EXPECT_EQ(state["keys"]["İ"], 4);
    EXPECT_EQ(state["keys"]["I"], 1);
    // Typing a lower-case i on a Turkish keyboard gives İ.
    game.Run("advance 1\ntype i");
    EXPECT_EQ(game.State()["level"]["typed"], "İ");
}
