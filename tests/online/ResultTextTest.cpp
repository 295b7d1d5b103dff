// The result as text: squares per guess, the level and count, the play link;
// never a letter of the word. Shared from the win page, the lose popup and
// the statistics page.
#include <gtest/gtest.h>

#include "FakeShareSheet.h"
#include "TestGame.h"
#include "core/LevelResult.h"
#include "online/ResultText.h"
#include "online/ShareManager.h"
#include "ui/PlayerOptions.h"

namespace {

using Scripts::TileStatus;
using Scripts::Manager::LevelResult;
using Scripts::Manager::PlayerOptions;
using Scripts::Manager::ResultText;
using testing_support::TestGame;

constexpr TileStatus R = TileStatus::FoundRightPosition, M = TileStatus::FoundWrongPosition, N = TileStatus::NotFound;

TEST(ResultText, OneLineOfSquaresPerGuessUnderTheLevelAndCount) {
    struct Case {
        const char* what;
        LevelResult result;
        bool contrast;
        std::string text;
    } cases[] = {
        {"a win in two", {12, true, false, {{N, M, N, N, R}, {R, R, R, R, R}}}, false,
         "Wordveil 12 2/6\n\n⬜🟨⬜⬜🟩\n🟩🟩🟩🟩🟩\n\nhttps://wv.example/play"},
        {"a hard-mode win is marked", {3, true, true, {{R, R, R, R, R}}}, false,
         "Wordveil 3 1/6*\n\n🟩🟩🟩🟩🟩\n\nhttps://wv.example/play"},
        {"high contrast: orange and blue", {7, true, false, {{M, N, R, N, N}, {R, R, R, R, R}}}, true,
         "Wordveil 7 2/6\n\n🟦⬜🟧⬜⬜\n🟧🟧🟧🟧🟧\n\nhttps://wv.example/play"},
        {"a loss is an X", {5, false, true, std::vector<std::vector<TileStatus>>(6, {N, N, M, N, N})}, false,
         "Wordveil 5 X/6*\n\n⬜⬜🟨⬜⬜\n⬜⬜🟨⬜⬜\n⬜⬜🟨⬜⬜\n⬜⬜🟨⬜⬜\n⬜⬜🟨⬜⬜\n⬜⬜🟨⬜⬜\n\nhttps://wv.example/play"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ResultText::Build(c.result, c.contrast, "https://wv.example/play"), c.text);
    }
}

// The game's own share sheet draws the squares as coloured blocks (its fonts have no coloured squares).
TEST(ResultText, OnTheGamesScreensTheSquaresTurnIntoColouredBlocks) {
    struct Case {
        const char* text;
        const char* shown;
    } cases[] = {
        {"🟩⬜", "<color=#88BE9B>\u25A0</color><color=#9AA0A8>\u25A0</color>"},
        {"🟨", "<color=#F5CC7F>\u25A0</color>"},
        {"Wordveil 3 2/6\n🟧🟦", "Wordveil 3 2/6\n<color=#C4520A>\u25A0</color><color=#1F6FD1>\u25A0</color>"},
        {"no squares", "no squares"},
    };
    for (const auto& c : cases) EXPECT_EQ(ResultText::ForDisplay(c.text), c.shown) << c.text;
}

TEST(ResultText, TheStoredResultReadsBackAndDamageReadsAsNone) {
    const LevelResult result{41, false, true, {{N, M, N, N, R}, {R, R, M, N, N}}};
    EXPECT_EQ(result.Encode(), "41;0;1;45446,66544");
    EXPECT_EQ(LevelResult::Decode(result.Encode()), result);
    EXPECT_EQ(LevelResult::Decode("2;1;0;"), (LevelResult{2, true, false, {}}));
    for (const char* bad : {"", "x;1;0;66666", "1;2;0;66666", "1;1;0;6666", "1;1;0;66663", "-1;1;0;66666",
                            "1;1;0;66666;", "1;1;0;44444,44444,44444,44444,44444,44444,44444"})
        EXPECT_FALSE(LevelResult::Decode(bad).has_value()) << bad;
}

class ResultShare : public ::testing::Test {
protected:
    std::shared_ptr<platform::FakeShareSheet> sheet = std::make_shared<platform::FakeShareSheet>();
    void SetUp() override { platform::ShareSheet::SetCurrent(sheet); }
    void TearDown() override { platform::ShareSheet::SetCurrent(nullptr); }

    std::string LastText() const { return sheet->shown.empty() ? "" : sheet->shown.back().text; }
};

TEST_F(ResultShare, TheWinPageTheLosePopupAndTheStatisticsShareTheTextWithoutTheWord) {
    TestGame game;
    game.Advance(3.5f);
    game.UseWords("CRANE,APPLE,BRAKE,TRAIN,SLATE,MOUSE,FLAME");
    const std::string link = Scripts::Manager::ShareManager::PlayLink();
    game.Run("start CRANE\nadvance 1\ntype TRAIN\nkey ENTER\nadvance 2\ntype CRANE\nkey ENTER\nadvance 6");
    EXPECT_EQ(game.Run("tap UI/Pages/Win/Header/ShareTextButton\nadvance 0.2"), "");
    ASSERT_EQ(sheet->shown.size(), 1u);
    EXPECT_EQ(LastText(), "Wordveil 1 2/6\n\n⬜🟩🟩⬜🟨\n🟩🟩🟩🟩🟩\n\n" + link);
    EXPECT_TRUE(sheet->shown.back().filePath.empty());
    sheet->Answer(platform::ShareResult::Shared);

    game.Run("start MOUSE\nadvance 1");
    for (const char* word : {"APPLE", "BRAKE", "TRAIN", "SLATE", "CRANE", "FLAME"})
        game.Run(std::string("type ") + word + "\nkey ENTER\nadvance 3");
    game.Run("advance 3\ntap UI/Popups/Lose/Panel/ShareTextButton\nadvance 0.2");
    ASSERT_EQ(sheet->shown.size(), 2u) << game.State()["popups"].dump();
    const std::string lost = LastText();
    EXPECT_EQ(lost.rfind("Wordveil 2 X/6\n\n", 0), 0u) << lost;
    EXPECT_EQ(lost.find("MOUSE"), std::string::npos);
    EXPECT_EQ(std::count(lost.begin(), lost.end(), '\n'), 2 + 6 + 1);
    sheet->Answer(platform::ShareResult::Cancelled);

    // The statistics page shares the last finished level, with high contrast in its colours.
    PlayerOptions::Set(PlayerOptions::Option::HighContrast, true);
    const auto out = game.Run("tap UI/Popups/Lose/Panel/GiveUpButton\nadvance 2\nstats open Main\nadvance 1\ntap UI/Pages/Statistic/Header/ShareTextButton\nadvance 0.2");
    ASSERT_EQ(sheet->shown.size(), 3u) << out << game.State()["popups"].dump() << game.State()["page"].dump();
    EXPECT_EQ(LastText().find("🟨"), std::string::npos);
    EXPECT_EQ(LastText().rfind("Wordveil 2 X/6\n\n", 0), 0u);
}

TEST_F(ResultShare, BeforeAnyLevelEndedTheStatisticsOfferNoTextShare) {
    TestGame game;
    game.Run("advance 3.5\nstats open Main\nadvance 1");
    auto* button = game.scene().root().Find("UI/Pages/Statistic/Header/ShareTextButton");
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->activeSelf());
    EXPECT_FALSE(Scripts::Manager::ShareManager::ShareResultText());
    EXPECT_TRUE(sheet->shown.empty());
}

}  // namespace
