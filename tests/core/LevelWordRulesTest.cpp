// What a level word may be: a base form, not a function word, not an offensive
// word; and what the first levels of each language look like.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "WordContentFiles.h"

namespace {

using wordcontent::ReadFile;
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
  for (const char* kind : {"function", "offensive", "offensive2"}) {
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
      // strong-verb pasts and subjunctives, places
      {"de", u"GINGE", u"", "subjunctive of gehen"}, {"de", u"BLIEB", u"", "past of bleiben"},
      {"de", u"TRIER", u"", "a town"},             {"de", u"TOKIO", u"", "a city"},
      // plurals of -cia and irregular plurals, foreign plurals, passato remoto, poetic forms
      {"it", u"GOCCE", u"", "plural of goccia"},   {"it", u"MOGLI", u"", "plural of moglie"},
      {"it", u"PESOS", u"", "foreign plural"},     {"it", u"PORSE", u"", "of porgere"},
      {"it", u"UCCEL", u"", "of uccello"},
      // verb forms that a rare noun of the dictionary spells
      {"es", u"NIEGO", u"NEGAR", "of negar"},      {"es", u"SUFRA", u"", "of sufrir"},
      // Spanish words in the Brazilian dictionary
      {"pt", u"BAJAR", u"", "Spanish"},            {"pt", u"JUGAR", u"", "Spanish"},
      // function words
      {"es", u"HABER", u"", "auxiliary"},          {"pt", u"VOSSO", u"", "possessive"},
      {"tr", u"ÖTÜRÜ", u"", "postposition"},       {"it", u"BENSI", u"", "conjunction"},
      {"it", u"QUIVI", u"", "adverb of place"},
      // slurs, sexual and vulgar words
      {"fr", u"BICOT", u"", "slur"},               {"fr", u"VERGE", u"", "sexual"},
      {"tr", u"SİKİL", u"", "vulgar"},             {"it", u"ZINNA", u"", "vulgar"},
      {"es", u"COGER", u"", "vulgar in Latin America"}, {"en", u"PANSY", u"", "slur"},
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


// The French dictionary spells out être and aller with affix rules that
// strip the whole word: all their forms are guesses.
TEST(LevelWordRulesCasesTest, FormsOfEtreAndAllerAreAccepted) {
  auto accepted = Accepted("fr");
  for (const char16_t* form : {u"ETAIT", u"SERAI", u"SOYEZ", u"ETANT", u"ETIEZ", u"SERAS", u"SEREZ",
                               u"IRAIT", u"IRAIS", u"IRONS", u"IRONT", u"IRIEZ"})
    EXPECT_TRUE(accepted.count(form)) << Utf8(form);
}

// Turkish entries that only misspell a far more common word are no words.
TEST(LevelWordRulesCasesTest, TurkishMisspelledTwinsGiveWayToTheirWord) {
  auto accepted = Accepted("tr");
  auto words = LevelWords("tr");
  std::set<std::u16string> levels(words.begin(), words.end());
  const std::vector<std::pair<std::u16string, std::u16string>> twins = {
      {u"TAKİM", u"TAKIM"}, {u"SEKİL", u"ŞEKİL"}, {u"TAKSI", u"TAKSİ"}};
  for (const auto& [misspelled, word] : twins) {
    EXPECT_FALSE(accepted.count(misspelled)) << Utf8(misspelled);
    EXPECT_TRUE(levels.count(word)) << Utf8(word);
  }
  EXPECT_TRUE(accepted.count(u"DÜRÜM")) << "a real word beside DURUM";
}

// Every level word has uses of its own: at least 10^-7 of the blended list's
// tokens (700 centibels); Turkish words are in its list or said 20 times.
TEST_P(LevelWordRulesTest, EveryLevelWordIsAttested) {
  const std::string code = GetParam();
  std::map<std::u16string, std::pair<std::string, long>> uses;
  std::istringstream in(ReadFile("tools/wordcontent/frequency/" + code + ".txt"));
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    std::string word, centibels;
    long spoken = 0;
    fields >> word >> centibels >> spoken;
    uses[wordcontent::Utf16(word)] = {centibels, spoken};
  }
  ASSERT_GT(uses.size(), 1000u);
  for (const auto& w : LevelWords(code)) {
    auto it = uses.find(w);
    ASSERT_NE(it, uses.end()) << Utf8(w) << " has no uses";
    const auto& [centibels, spoken] = it->second;
    bool blended = centibels != "-" && std::stoi(centibels) <= 700;
    if (code == "tr")
      EXPECT_TRUE(centibels != "-" || spoken >= 20) << Utf8(w);
    else
      EXPECT_TRUE(blended) << Utf8(w) << " at " << centibels << " cB";
  }
}

// Level counter 0 is the tutorial, which plays its own answer: that word holds
// the first line, so the first regular level plays the first opening word, and
// the answer comes back only when the list starts again.
TEST_P(LevelWordRulesTest, TheTutorialAnswerHoldsTheFirstLineOnly) {
  const std::string code = GetParam();
  auto record = nlohmann::json::parse(ReadFile("Data/" + code + "/tutorial_" + code + ".json"));
  const auto answer = wordcontent::Utf16(record["answer"].get<std::string>());
  auto levels = LevelWords(code);
  ASSERT_FALSE(levels.empty());
  EXPECT_EQ(levels[0], answer);
  EXPECT_EQ(std::count(levels.begin(), levels.end(), answer), 1);
  auto opening = ReadWordList("tools/wordcontent/opening/" + code + ".txt");
  EXPECT_TRUE(opening.count(levels[1])) << Utf8(levels[1]) << " is not an opening word";
}

// Loans do not open the Italian levels (its own words end in a vowel).
TEST(LevelWordRulesCasesTest, ItalianLoansWaitPastTheFirstLevels) {
  auto levels = LevelWords("it");
  ASSERT_GE(levels.size(), 301u);
  for (size_t i = 0; i < 301; ++i)
    EXPECT_NE(std::u16string(u"AEIOU").find(levels[i].back()), std::u16string::npos) << Utf8(levels[i]);
}

INSTANTIATE_TEST_SUITE_P(AllLanguages, LevelWordRulesTest, ::testing::ValuesIn(kCodes),
                         [](const auto& info) { return info.param; });

}  // namespace
