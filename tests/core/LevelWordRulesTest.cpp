// What a level word may be: a base form, not a function word, not an offensive
// word; and what the first levels of each language look like.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "WordContentFiles.h"

namespace {

using wordcontent::ReadLines;
using wordcontent::ReadWordList;
using wordcontent::Utf8;

const std::vector<std::string> kCodes = {"en", "tr", "es", "de", "fr", "it", "pt"};

std::vector<std::u16string> LevelWords(const std::string& code) {
  return ReadLines("Data/" + code + "/levelwords_" + code + ".txt");
}

std::set<std::u16string> Accepted(const std::string& code) {
  auto lines = ReadLines("Data/" + code + "/all_wordlist_5.txt");
  return {lines.begin(), lines.end()};
}

class LevelWordRulesTest : public ::testing::TestWithParam<std::string> {};

TEST_P(LevelWordRulesTest, NoLevelWordIsInTheFunctionWordOrOffensiveList) {
  const std::string code = GetParam();
  for (const char* kind : {"function", "offensive"}) {
    auto listed = ReadWordList("tools/wordcontent/reference/" + std::string(kind) + "/" + code + ".txt");
    ASSERT_GT(listed.size(), 3u) << kind << " list of " << code << " is missing or empty";
    for (const auto& w : LevelWords(code))
      EXPECT_FALSE(listed.count(w)) << Utf8(w) << " is in the " << kind << " list";
  }
}

// Real inflected forms, each an accepted guess, none a level word; where the
// base form has five letters it is the level word instead.
TEST(LevelWordRulesCasesTest, KnownInflectedFormsAreAcceptedButNeverLevelWords) {
  struct Case {
    std::string code;
    std::u16string form;
    std::u16string base;  // the level word it is a form of, when five letters long
    const char* what;
  };
  const std::vector<Case> cases = {
      {"en", u"WOMEN", u"WOMAN", "plural"},        {"en", u"WROTE", u"WRITE", "past"},
      {"en", u"ASKED", u"", "past of ask"},        {"en", u"GIVEN", u"", "participle of give"},
      {"en", u"OLDER", u"", "comparative of old"},
      {"es", u"TENIA", u"TENER", "tenía"},         {"es", u"BUENA", u"BUENO", "feminine"},
      {"es", u"ESTAS", u"", "estás, of estar"},    {"es", u"HEMOS", u"", "of haber"},
      {"es", u"PUEDO", u"", "of poder"},           {"es", u"HABIA", u"", "había, of haber"},
      {"es", u"MESES", u"", "plural of mes"},
      {"de", u"SIEHT", u"SEHEN", "present"},       {"de", u"SAGTE", u"SAGEN", "past"},
      {"de", u"VÖGEL", u"VOGEL", "plural"},        {"de", u"HÄTTE", u"", "of haben"},
      {"de", u"WIRST", u"", "of werden"},          {"de", u"HÄNDE", u"", "plural of Hand"},
      {"de", u"LÄUFT", u"", "of laufen"},          {"de", u"NÄHER", u"", "comparative of nah"},
      {"fr", u"AVAIT", u"AVOIR", "imperfect"},     {"fr", u"PERDU", u"", "participle of perdre"},
      {"fr", u"VENDU", u"", "participle of vendre"}, {"fr", u"FAITS", u"", "plural of fait"},
      {"it", u"AMICI", u"AMICO", "plural"},        {"it", u"STAVA", u"STARE", "imperfect"},
      {"it", u"AVREI", u"AVERE", "conditional"},   {"it", u"ABBIA", u"AVERE", "subjunctive"},
      {"it", u"HANNO", u"AVERE", "present"},       {"it", u"ERANO", u"", "of essere"},
      {"it", u"VOLTE", u"", "plural of volta"},    {"it", u"TENGO", u"", "of tenere"},
      {"pt", u"SABIA", u"SABER", "imperfect"},     {"pt", u"FALOU", u"FALAR", "past"},
      {"pt", u"DISSE", u"DIZER", "past"},          {"pt", u"OLHOS", u"", "plural of olho"},
      {"pt", u"ESTOU", u"", "of estar"},
      {"tr", u"OLMAZ", u"", "of olmak"},           {"tr", u"OLMUŞ", u"", "of olmak"},
      {"tr", u"GİDİP", u"", "of gitmek"},          {"tr", u"İŞLER", u"", "plural of iş"},
      {"tr", u"ADAMA", u"", "dative of adam"},     {"tr", u"BEKLE", u"", "root of beklemek"},
  };
  std::map<std::string, std::set<std::u16string>> levels, accepted;
  for (const auto& code : kCodes) {
    auto words = LevelWords(code);
    levels[code] = {words.begin(), words.end()};
    accepted[code] = Accepted(code);
  }
  for (const auto& c : cases) {
    EXPECT_TRUE(accepted[c.code].count(c.form)) << c.code << " " << Utf8(c.form) << " should stay a guess";
    EXPECT_FALSE(levels[c.code].count(c.form))
        << c.code << " " << Utf8(c.form) << " (" << c.what << ") is a level word";
    if (!c.base.empty()) {
      EXPECT_TRUE(levels[c.code].count(c.base))
          << c.code << " " << Utf8(c.base) << ", the base form of " << Utf8(c.form) << ", is no level word";
    }
  }
}

// The first levels teach the game: a spread of first letters, a few words
// with a repeated letter, and no word of the language's "later" list (death,
// violence, crime, illness) before the second band.
TEST_P(LevelWordRulesTest, OpeningLevelsSpreadFirstLettersAndKeepDarkWordsForLater) {
  const std::string code = GetParam();
  auto levels = LevelWords(code);
  ASSERT_GE(levels.size(), 301u);
  std::map<char16_t, int> starts;
  int repeated = 0;
  for (size_t i = 1; i <= 50; ++i) {  // level counter 0 is the tutorial's
    const auto& w = levels[i];
    ++starts[w[0]];
    if (std::set<char16_t>(w.begin(), w.end()).size() < w.size()) ++repeated;
  }
  for (const auto& [letter, n] : starts)
    EXPECT_LE(n, 5) << n << " of the first 50 words start with " << Utf8(std::u16string(1, letter));
  EXPECT_GE(starts.size(), 12u);
  EXPECT_GE(repeated, 5);
  EXPECT_LE(repeated, 25);
  auto later = ReadWordList("tools/wordcontent/later/" + code + ".txt");
  ASSERT_FALSE(later.empty());
  for (size_t i = 0; i < 301; ++i)
    EXPECT_FALSE(later.count(levels[i])) << Utf8(levels[i]) << " is level " << i;
}

INSTANTIATE_TEST_SUITE_P(AllLanguages, LevelWordRulesTest, ::testing::ValuesIn(kCodes),
                         [](const auto& info) { return info.param; });

}  // namespace
