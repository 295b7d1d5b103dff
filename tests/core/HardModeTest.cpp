#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/GameManager.h"
#include "core/HardModeRule.h"
#include "platform/Utf.h"
#include "ui/PlayerOptions.h"
#include "TestGame.h"

using Scripts::TileStatus;
using Scripts::Manager::GameManager;
using Scripts::Manager::HardModeRule;
using Scripts::Manager::PlayerOptions;
using testing_support::TestGame;
using Breach = HardModeRule::Breach;
using Kind = HardModeRule::Breach::Kind;

namespace {
constexpr TileStatus R = TileStatus::FoundRightPosition, M = TileStatus::FoundWrongPosition, N = TileStatus::NotFound;

HardModeRule::ScoredRow Row(const std::u16string& letters, std::vector<TileStatus> statuses) {
    return {letters, std::move(statuses)};
}
}  // namespace

TEST(HardModeRule, RightLettersStayAndMisplacedLettersComeBack) {
    struct Case {
        const char* what;
        std::vector<HardModeRule::ScoredRow> rows;
        std::u16string guess;
        std::optional<Breach> expected;
    } cases[] = {
        {"no rows, anything goes", {}, u"ZZZZZ", std::nullopt},
        {"keeps the right R and uses the misplaced E", {Row(u"TREND", {N, R, M, N, N})}, u"ERASE", std::nullopt},
        {"moves the right R", {Row(u"TREND", {N, R, M, N, N})}, u"ROBES", Breach{Kind::Position, 1, u'R'}},
        {"drops the misplaced E", {Row(u"TREND", {N, R, M, N, N})}, u"BRAIN", Breach{Kind::Contains, 0, u'E'}},
        {"absent letters may come back", {Row(u"TREND", {N, R, M, N, N})}, u"TREES", std::nullopt},
        {"position is checked before content", {Row(u"TREND", {N, R, M, N, N})}, u"ABOUT", Breach{Kind::Position, 1, u'R'}},
        {"the leftmost broken column is named", {Row(u"CRANE", {R, N, N, N, R})}, u"BLOKE", Breach{Kind::Position, 0, u'C'}},
        {"rules of every earlier row hold", {Row(u"CRANE", {N, N, M, N, N}), Row(u"SALTY", {N, M, N, R, N})},
         u"MATHS", Breach{Kind::Position, 3, u'T'}},
        {"two misplaced copies need two copies", {Row(u"EERIE", {M, M, N, N, N})}, u"THEME", std::nullopt},
        {"one copy is not enough for two", {Row(u"EERIE", {M, M, N, N, N})}, u"THOSE", Breach{Kind::Contains, 0, u'E'}},
        {"a right copy counts with a misplaced one", {Row(u"LEVEL", {N, R, N, M, N})}, u"BEEFS", std::nullopt},
        // Turkish: dotted İ and dotless I are different letters.
        {"Turkish: the right İ stays", {Row(u"İKİZE", {R, N, N, N, N})}, u"IRMAK", Breach{Kind::Position, 0, u'İ'}},
        {"Turkish: a misplaced İ must come back", {Row(u"KİLİM", {N, M, N, N, N})}, u"ISLAK", Breach{Kind::Contains, 0, u'İ'}},
        {"Turkish: the İ kept in place", {Row(u"KİLİM", {N, M, N, N, N})}, u"İSLAK", std::nullopt},
        {"Turkish: Ş and Ğ in place", {Row(u"DAĞIŞ", {N, N, R, N, R})}, u"YAĞIŞ", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(HardModeRule::Check(c.rows, c.guess), c.expected);
    }
}

// The banner in every language, with the ordinal each language writes.
TEST(HardModeRule, TheBannerSaysWhichRuleInThePlayersLanguage) {
    TestGame game;
    struct Case {
        const char* lang;
        Breach breach;
        const char* text;
    } cases[] = {
        {"en", {Kind::Position, 1, u'R'}, "The 2nd letter must be R"},
        {"en", {Kind::Position, 0, u'A'}, "The 1st letter must be A"},
        {"en", {Kind::Position, 2, u'A'}, "The 3rd letter must be A"},
        {"en", {Kind::Contains, 0, u'E'}, "The guess must contain E"},
        {"tr", {Kind::Position, 0, u'İ'}, "1. harf İ olmalı"},
        {"tr", {Kind::Position, 4, u'Ş'}, "5. harf Ş olmalı"},
        {"tr", {Kind::Contains, 0, u'İ'}, "Tahminde İ harfi olmalı"},
        {"tr", {Kind::Contains, 0, u'I'}, "Tahminde I harfi olmalı"},
        {"es", {Kind::Position, 1, u'Ñ'}, "La 2.ª letra debe ser Ñ"},
        {"de", {Kind::Position, 2, u'Ü'}, "Der 3. Buchstabe muss Ü sein"},
        {"fr", {Kind::Position, 0, u'É'}, "La 1re lettre doit être É"},
        {"fr", {Kind::Position, 3, u'A'}, "La 4e lettre doit être A"},
        {"it", {Kind::Contains, 0, u'O'}, "La parola deve contenere O"},
        {"pt", {Kind::Position, 4, u'Ç'}, "A 5ª letra deve ser Ç"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.lang) + " " + c.text);
        game.Run(std::string("lang ") + c.lang + "\nadvance 0.5");
        EXPECT_EQ(HardModeRule::Message(c.breach), c.text);
    }
}

class HardMode : public ::testing::Test {
protected:
    void Play(const char* lang, const std::string& words, const std::u16string& answer) {
        game.Run(std::string("lang ") + lang + "\nadvance 0.5");
        game.UseWords(words);
        game.Start(answer);
    }
    void Guess(const std::u16string& word) {
        game.Guess(word);
        game.Advance(2);
    }
    TestGame game;
};

// A refused guess counts nothing: no row, no save, the letters stay for
// editing; the banner names the rule. Turkish keeps İ and I apart.
TEST_F(HardMode, ABreakingGuessIsRefusedWithTheBannerAndCountsNothing) {
    struct Case {
        const char* lang;
        std::string words;
        std::u16string answer, first, breaking, keeping;
        const char* banner;
    } cases[] = {
        // TREND against CRATE: R right, T and E misplaced.
        {"en", "TREND,ROBES,TREAT,CRATE", u"CRATE", u"TREND", u"ROBES", u"TREAT", "The 2nd letter must be R"},
        {"en", "TREND,BRAIN,TREAT,CRATE", u"CRATE", u"TREND", u"BRAIN", u"TREAT", "The guess must contain T"},
        // İKİZE against İNSAN: İ right in the first column; IRMAK has the dotless I there.
        {"tr", "İKİZE,IRMAK,İPEKS,İNSAN", u"İNSAN", u"İKİZE", u"IRMAK", u"İPEKS", "1. harf İ olmalı"},
        // KİLİM against SİLAH: İ and L right in the second and third columns.
        {"tr", "KİLİM,ASLIK,BİLEK,SİLAH", u"SİLAH", u"KİLİM", u"ASLIK", u"BİLEK", "2. harf İ olmalı"},
        {"tr", "KİLİM,DİKEN,BİLEK,SİLAH", u"SİLAH", u"KİLİM", u"DİKEN", u"BİLEK", "3. harf L olmalı"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.lang) + " " + c.banner);
        PlayerOptions::Set(PlayerOptions::Option::HardMode, true);
        Play(c.lang, c.words, c.answer);
        Guess(c.first);
        const std::string saved = game.store().GetString("GuessesWord");
        game.Guess(c.breaking);
        auto s = game.State();
        EXPECT_EQ(s["banner"]["text"], c.banner);
        EXPECT_EQ(s["level"]["guesses"].size(), 1u);
        EXPECT_EQ(s["level"]["typed"], platform::Utf::ToUtf8(c.breaking));
        EXPECT_EQ(game.store().GetString("GuessesWord"), saved);
        // Deleting the row and typing a guess that keeps the rules is taken.
        game.Run("key CLEAR\nadvance 0.1");
        Guess(c.keeping);
        EXPECT_EQ(game.State()["level"]["guesses"].size(), 2u);
    }
}

TEST_F(HardMode, WithTheSwitchOffTheSameGuessIsTaken) {
    Play("en", "TREND,ROBES,CRATE", u"CRATE");
    Guess(u"TREND");
    Guess(u"ROBES");
    EXPECT_EQ(game.State()["level"]["guesses"], nlohmann::json::array({"TREND", "ROBES"}));
}
