#include <gtest/gtest.h>

#include <filesystem>

#include "core/DictionaryManager.h"
#include "platform/SqlitePreferenceStore.h"
#include "platform/Utf.h"
#include "TestGame.h"

using testing_support::TestGame;

namespace {
std::filesystem::path TempFile(const char* name) {
    auto dir = std::filesystem::temp_directory_path() / ("wordveil-resume-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    auto file = dir / name;
    std::filesystem::remove(file);
    return file;
}
}  // namespace

// The driver's resume shortcut and the main page's play button (the level
// flow every start goes through) bring the same rows back.
TEST(Resume, SavedRowsComeBackWithTheirColoursAfterARestart) {
    for (const char* resume : {"resume\nadvance 2", "tap UI/Pages/Main/PlayButton\nadvance 2.5"}) {
        SCOPED_TRACE(resume);
        auto file = TempFile("prefs.db");
        std::string answer;
        nlohmann::json before;
        {
            TestGame::Options o;
            o.store = std::make_shared<platform::SqlitePreferenceStore>(file);
            TestGame game(o);
            auto* dict = Scripts::Manager::DictionaryManager::instance;
            dict->IncreaseLevel();  // past the tutorial of level 0
            answer = platform::Utf::ToUtf8(dict->GetWord());
            ASSERT_EQ(answer.size(), 5u);
            game.Run("resume\nadvance 1");
            game.UseWords("CRANE,STONE,GHOST," + answer);
            // Two guesses that are not the level word.
            std::vector<std::string> picks;
            for (std::string w : {"CRANE", "STONE", "GHOST"})
                if (w != answer && picks.size() < 2) picks.push_back(w);
            const std::string& first = picks[0];
            const std::string& second = picks[1];
            game.Run("type " + first + "\nkey ENTER\nadvance 2\ntype " + second + "\nkey ENTER\nadvance 2");
            before = game.State();
            ASSERT_EQ(before["level"]["guesses"].size(), 2u);
        }
        TestGame::Options o;
        o.store = std::make_shared<platform::SqlitePreferenceStore>(file);
        TestGame game(o);
        game.Run(resume);
        auto after = game.State();
        EXPECT_EQ(after["page"], "GamePlay");
        EXPECT_EQ(after["level"]["guesses"], before["level"]["guesses"]);
        EXPECT_EQ(after["level"]["currentRow"], 2);
        EXPECT_EQ(after["level"]["rows"][0], before["level"]["rows"][0]);
        EXPECT_EQ(after["level"]["rows"][1], before["level"]["rows"][1]);
        EXPECT_EQ(after["keys"], before["keys"]);
    }
}

TEST(Resume, ASavedListThatAlreadyDecidedTheLevelIsDropped) {
    TestGame game;
    auto* dict = Scripts::Manager::DictionaryManager::instance;
    std::string answer = platform::Utf::ToUtf8(dict->GetCurrentWord());
    game.store().SetString("GuessesWord", "[\"" + answer + "\"]");
    game.Run("resume\nadvance 1");
    EXPECT_TRUE(game.State()["level"]["guesses"].empty());
    EXPECT_EQ(game.store().GetString("GuessesWord"), "[]");
}

TEST(Resume, ADamagedSavedListStartsTheLevelAfresh) {
    TestGame game;
    game.store().SetString("GuessesWord", "{not json");
    game.Run("resume\nadvance 1");
    EXPECT_TRUE(game.State()["level"]["guesses"].empty());
}
