// What a script sees of the game through the headless driver.
#include <gtest/gtest.h>

#include "ui/pelmoui/GeneralPopUp.h"
#include "TestGame.h"

using nlohmann::json;
using testing_support::TestGame;

// Every open popup blocks taps, so every kind is listed: the framework's
// popups by id and the message popup as "GeneralPopUp".
TEST(HeadlessDriver, StateListsPopupsOfEveryKind) {
    TestGame game;
    game.Run("stats open Main\nadvance 1\ntap UI/Pages/Statistic/ResetButton\nadvance 1");
    EXPECT_EQ(game.State()["popups"], json::array({"ResetStatistic"}));
    game.Run("back\nadvance 1");
    PelmoUI::GeneralPopUp::instance->SetMessage("hello").Open();
    game.Advance(1);
    EXPECT_EQ(game.State()["popups"], json::array({"GeneralPopUp"}));
}

// A letter the shown keyboard lacks is refused on its own; the rest is typed.
TEST(HeadlessDriver, TypeSkipsOnlyTheLettersItCannotType) {
    struct Case {
        const char* lang;
        const char* word;
        const char* typed;
        int errors;
    } cases[] = {{"de", "größe", "GRÖE", 1}, {"en", "größe", "GRE", 2}, {"en", "crane", "CRANE", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.lang) + " " + c.word);
        TestGame::Options options;
        options.language = c.lang;
        TestGame game(options);
        const std::string out = game.Run(std::string("start blume\nadvance 1\ntype ") + c.word);
        EXPECT_EQ(game.State()["level"]["typed"], c.typed);
        int errors = 0;
        for (size_t at = out.find("no key for"); at != std::string::npos; at = out.find("no key for", at + 1)) ++errors;
        EXPECT_EQ(errors, c.errors) << out;
    }
}

TEST(HeadlessDriver, StatsOpenTakesOnlyThePagesItReturnsTo) {
    TestGame game;
    const std::string refused = json{{"error", "stats open: FROM is Main or GamePlay"}}.dump() + "\n";
    EXPECT_EQ(game.Run("stats open Foo\nadvance 1"), refused);
    EXPECT_EQ(game.State()["page"], "Main");
    for (const char* from : {"Main", "GamePlay"}) {
        EXPECT_EQ(game.Run(std::string("stats open ") + from + "\nadvance 1"), "") << from;
        EXPECT_EQ(game.State()["page"], "Statistic");
        game.Run("back\nadvance 1");
        EXPECT_EQ(game.State()["page"], from);
    }
}
