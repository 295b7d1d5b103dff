#include <gtest/gtest.h>

#include "core/GameManager.h"
#include "core/KeyboardManager.h"
#include "core/Languages.h"
#include "core/Tile.h"
#include "economy/BulbBoosterManager.h"
#include "TestGame.h"

using Scripts::TileStatus;
using Scripts::Manager::GameManager;
using testing_support::TestGame;

namespace {
constexpr const char* kWords = "APPLE,PAPPY,CRANE,EERIE,STONE,BRAVE,MOUSE,PLANT,GHOST,TRAIN,CLOUD";

int Status(nlohmann::json& state, int row, int col) { return state["level"]["rows"][row][col]["status"].get<int>(); }
}  // namespace

class LevelPlay : public ::testing::Test {
protected:
    void SetUp() override {
        game.UseWords(kWords);
        game.Start(u"APPLE");
    }
    TestGame game;
};

TEST_F(LevelPlay, AcceptedGuessIsScoredSavedAndMovesOn) {
    game.Guess(u"PAPPY");
    auto s = game.State();
    EXPECT_EQ(s["level"]["guesses"], nlohmann::json::array({"PAPPY"}));
    EXPECT_EQ(s["level"]["currentRow"], 1);
    EXPECT_EQ(Status(s, 0, 0), 5);
    EXPECT_EQ(Status(s, 0, 2), 6);
    EXPECT_EQ(Status(s, 0, 4), 4);
    EXPECT_EQ(s["keys"]["P"], 6);  // the best state known for P
    EXPECT_EQ(s["keys"]["A"], 5);
    EXPECT_EQ(s["keys"]["Y"], 4);
    EXPECT_EQ(game.store().GetString("GuessesWord"), "[\"PAPPY\"]");
}

TEST_F(LevelPlay, RejectionsShowTheirBannerAndLeaveTheRowAsTyped) {
    game.Run("type APP\nkey ENTER\nadvance 0.3");
    auto s = game.State();
    EXPECT_EQ(s["banner"]["text"], Scripts::Util::Languages::Text("too_short"));
    EXPECT_GT(s["banner"]["alpha"].get<double>(), 0.9);
    EXPECT_EQ(s["level"]["typed"], "APP");
    EXPECT_TRUE(s["level"]["guesses"].empty());

    game.Run("type LX\nkey ENTER");  // APPLX: not a word
    s = game.State();
    EXPECT_EQ(s["level"]["typed"], "APPLX");
    EXPECT_EQ(s["submit"]["face"], "wrong");

    game.Run("key DELETE\nkey DELETE\nkey DELETE\nkey DELETE\nkey DELETE");
    game.Guess(u"CRANE");
    game.Advance(2.0f);
    game.Guess(u"CRANE");  // the same word again
    s = game.State();
    EXPECT_EQ(s["level"]["guesses"].size(), 1u);
    EXPECT_EQ(s["level"]["typed"], "CRANE");
}

TEST_F(LevelPlay, SixthWrongRowEndsTheLevelAndClearsSavedGuesses) {
    const char16_t* guesses[] = {u"PAPPY", u"CRANE", u"EERIE", u"STONE", u"BRAVE", u"MOUSE"};
    for (auto* g : guesses) {
        game.Guess(g);
        game.Advance(2.0f);
    }
    EXPECT_TRUE(game.Logged("level ended: lost"));
    EXPECT_EQ(game.store().GetString("GuessesWord"), "[]");
}

TEST_F(LevelPlay, WinningRowHandsOverToLevelEnd) {
    game.Guess(u"CRANE");
    game.Advance(2.0f);
    game.Guess(u"APPLE");
    EXPECT_TRUE(game.Logged("level ended: won"));
    // The guesses stay until level end counts them.
    EXPECT_EQ(game.State()["level"]["guesses"].size(), 2u);
}

TEST_F(LevelPlay, TilesTakeLettersOnlyAfterTheirFocusAnimation) {
    game.Guess(u"CRANE");
    // Row 1 focuses after 1 s; its first tile is ready 0.5 s later, the fifth 0.4 s after that.
    game.Advance(1.4f);
    game.Run("key S");
    EXPECT_EQ(game.State()["level"]["typed"], "");
    game.Advance(0.15f);
    game.Run("key S");
    EXPECT_EQ(game.State()["level"]["typed"], "S");
    auto* gm = GameManager::instance;
    EXPECT_NE(gm->words[1][4]->status, TileStatus::PlayingWithoutLetter);
    game.Advance(0.45f);
    EXPECT_EQ(gm->words[1][4]->status, TileStatus::PlayingWithoutLetter);
}

TEST_F(LevelPlay, SixthLetterIsIgnoredAndDeleteRemovesTheFifth) {
    game.Run("type STONES");
    EXPECT_EQ(game.State()["level"]["typed"], "STONE");
    EXPECT_EQ(game.State()["submit"]["face"], "right");
    game.Run("key DELETE");
    auto s = game.State();
    EXPECT_EQ(s["level"]["typed"], "STON");
    EXPECT_EQ(s["level"]["rows"][0][4]["char"], "");
    EXPECT_EQ(s["submit"]["face"], "default");
    game.Run("key CLEAR");
    EXPECT_EQ(game.State()["level"]["typed"], "");
}

TEST_F(LevelPlay, KeysOnlyClimbTowardsRightPlace) {
    game.Guess(u"PAPPY");  // P right at column 2
    game.Advance(2.0f);
    game.Guess(u"PLANT");  // P at column 0 would be "elsewhere"; it stays right place
    auto s = game.State();
    EXPECT_EQ(s["keys"]["P"], 6);
    EXPECT_EQ(s["keys"]["L"], 5);
}

namespace {
// The letters the current row shows, "_" for an empty tile.
std::string Shown(int row) {
    std::string out;
    for (auto* tile : GameManager::instance->words[row]) out += tile->charText->text.empty() ? "_" : tile->charText->text;
    return out;
}
}  // namespace

// Letters the bulb revealed stay in their columns: typing fills the others
// and takes each revealed letter into the word; delete takes back what was
// typed and never the revealed letters.
TEST(RevealedColumns, TypingFillsTheOtherColumnsAndDeleteTakesBackOnlyTypedLetters) {
    struct Case {
        const char* keys;  // letters, "<" for delete
        const char* shown;
        const char* typed;
    } cases[] = {
        {"", "D___E", ""},          {"A", "DA__E", "DA"},        {"AN", "DAN_E", "DAN"},
        {"UNC", "DUNCE", "DUNCE"},  {"UNCX", "DUNCE", "DUNCE"},  {"UN<", "DU__E", "DU"},
        {"U<", "D___E", ""},        {"U<<", "D___E", ""},        {"UNC<", "DUN_E", "DUN"},
        {"UNC<<<", "D___E", ""},    {"UNC<X", "DUNXE", "DUNXE"}, {"U<N", "DN__E", "DN"},
    };
    for (const auto& c : cases) {
        TestGame game;
        game.UseWords("DANCE,DUNCE,CRANE");
        game.Start(u"DANCE");
        Scripts::Manager::GameManager::instance->revealedColumns = {0, 4};
        GameManager::instance->OnClickForClear();  // the row shows the revealed letters
        std::string commands;
        for (const char* k = c.keys; *k; ++k)
            commands += *k == '<' ? "key DELETE\nadvance 0.02\n" : std::string("key ") + *k + "\nadvance 0.02\n";
        game.Run(commands);
        EXPECT_EQ(Shown(0), c.shown) << c.keys;
        EXPECT_EQ(game.State()["level"]["typed"], c.typed) << c.keys;
    }
}

TEST(RevealedColumns, TheWordWithTheRevealedLettersIsScoredAsUsual) {
    TestGame game;
    game.UseWords("DANCE,DUNCE,CRANE");
    game.Start(u"DANCE");
    Scripts::Manager::GameManager::instance->revealedColumns = {0, 4};
    GameManager::instance->OnClickForClear();
    game.Run("type UNC\nkey ENTER\nadvance 2");
    auto s = game.State();
    const int right = static_cast<int>(TileStatus::FoundRightPosition), absent = static_cast<int>(TileStatus::NotFound);
    const int expected[] = {right, absent, right, right, right};
    for (int col = 0; col < 5; ++col) EXPECT_EQ(Status(s, 0, col), expected[col]) << col;
    EXPECT_EQ(s["level"]["guesses"], nlohmann::json::array({"DUNCE"}));
    game.Advance(1.5f);  // the next row in focus shows the revealed letters again
    EXPECT_EQ(Shown(1), "D___E");
}
