// Checks of the shipped word content of every language: accepted words,
// level words, keyboard layouts and tutorial records under Data/<code>/.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "WordContentFiles.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using wordcontent::ReadFile;
using wordcontent::ReadLines;
using wordcontent::Utf16;

std::vector<std::u16string> SplitKeys(const std::u16string& row) {
  std::vector<std::u16string> keys;
  std::u16string key;
  for (char16_t c : row) {
    if (c == u' ') {
      keys.push_back(key);
      key.clear();
    } else {
      key.push_back(c);
    }
  }
  keys.push_back(key);
  return keys;
}

enum class Mark { Right, Present, Absent };

// Two-pass scoring as the game does it: exact letters first, then present
// letters taken from what is left of the answer, leftmost guess letter first.
std::vector<Mark> Score(const std::u16string& guess, const std::u16string& answer) {
  std::vector<Mark> marks(guess.size(), Mark::Absent);
  std::u16string pool;
  for (size_t i = 0; i < guess.size(); ++i) {
    if (guess[i] == answer[i])
      marks[i] = Mark::Right;
    else
      pool.push_back(answer[i]);
  }
  for (size_t i = 0; i < guess.size(); ++i) {
    if (marks[i] == Mark::Right) continue;
    auto at = pool.find(guess[i]);
    if (at != std::u16string::npos) {
      marks[i] = Mark::Present;
      pool.erase(at, 1);
    }
  }
  return marks;
}

struct Language {
  const char* code;
  std::u16string alphabet;  // every letter its words may use
};

const std::u16string kLatin = u"ABCDEFGHIJKLMNOPQRSTUVWXYZ";

const std::vector<Language> kLanguages = {
    {"en", kLatin},
    {"tr", u"ABCÇDEFGĞHIİJKLMNOÖPRSŞTUÜVYZ"},
    {"es", kLatin + u"Ñ"},
    {"de", kLatin + u"ÄÖÜ"},
    {"fr", kLatin},
    {"it", kLatin},
    {"pt", kLatin},
};

class WordContentTest : public ::testing::TestWithParam<Language> {
 protected:
  std::string Path(const std::string& name) const {
    return "Data/" + std::string(GetParam().code) + "/" + name;
  }
  std::string Code() const { return GetParam().code; }
  std::set<std::u16string> Accepted() const {
    auto lines = ReadLines(Path("all_wordlist_5.txt"));
    return {lines.begin(), lines.end()};
  }
};

TEST_P(WordContentTest, AcceptedWordsAreFiveLettersOfTheAlphabetSortedAndUnique) {
  auto words = ReadLines(Path("all_wordlist_5.txt"));
  ASSERT_GT(words.size(), 3000u);
  const auto& alphabet = GetParam().alphabet;
  for (const auto& w : words) {
    ASSERT_EQ(w.size(), 5u) << "a word of " << w.size() << " letters";
    for (char16_t c : w)
      ASSERT_NE(alphabet.find(c), std::u16string::npos)
          << "letter U+" << std::hex << static_cast<int>(c) << " is not in the alphabet";
  }
  EXPECT_TRUE(std::is_sorted(words.begin(), words.end()));
  EXPECT_EQ(std::adjacent_find(words.begin(), words.end()), words.end()) << "duplicate word";
}

TEST_P(WordContentTest, LevelWordsAreUniqueAcceptedWords) {
  auto levels = ReadLines(Path("levelwords_" + Code() + ".txt"));
  auto accepted = Accepted();
  // German and Italian run out of attested five-letter base forms first.
  const size_t least = Code() == "de" || Code() == "it" ? 1000u : 1500u;
  EXPECT_GE(levels.size(), least);
  std::set<std::u16string> seen;
  for (size_t i = 0; i < levels.size(); ++i) {
    EXPECT_TRUE(accepted.count(levels[i])) << "level word " << i << " is not accepted";
    EXPECT_TRUE(seen.insert(levels[i]).second) << "level word " << i << " repeats";
  }
}

TEST_P(WordContentTest, KeyboardHasOneKeyPerLetterUsedAndBothFunctionKeys) {
  auto rows = ReadLines(Path("keyboard_" + Code() + ".txt"));
  ASSERT_FALSE(rows.empty());
  std::multiset<std::u16string> keys;
  for (const auto& row : rows)
    for (const auto& key : SplitKeys(row)) {
      ASSERT_FALSE(key.empty()) << "keys must be separated by single spaces";
      keys.insert(key);
    }
  auto last = SplitKeys(rows.back());
  EXPECT_EQ(last.front(), u"{ENTER}");
  EXPECT_EQ(last.back(), u"{DELETE}");
  EXPECT_EQ(keys.count(u"{ENTER}"), 1u);
  EXPECT_EQ(keys.count(u"{DELETE}"), 1u);

  std::set<char16_t> used;
  for (const auto& w : Accepted()) used.insert(w.begin(), w.end());
  std::set<char16_t> onKeys;
  for (const auto& key : keys) {
    if (key.front() == u'{') continue;
    ASSERT_EQ(key.size(), 1u) << "a letter key holds one letter";
    EXPECT_EQ(keys.count(key), 1u) << "a letter has two keys";
    onKeys.insert(key.front());
  }
  EXPECT_EQ(onKeys, used) << "the keys must be exactly the letters the words use";
}

TEST_P(WordContentTest, TutorialWordsAreAcceptedAndExampleRowsShowEveryColour) {
  auto record = nlohmann::json::parse(ReadFile(Path("tutorial_" + Code() + ".json")));
  const std::vector<std::string> fields = {
      "languageShortCode", "firstWord", "secondWord", "thirdWord", "answer",
      "tutorialGuessInfo", "exampleFirstInfo", "mainInfo", "secondWordInfo",
      "thirdWordInfo", "endText"};
  for (const auto& f : fields) {
    ASSERT_TRUE(record.contains(f) && record[f].is_string()) << "missing " << f;
    EXPECT_FALSE(record[f].get<std::string>().empty()) << f << " is empty";
  }
  EXPECT_EQ(record["languageShortCode"], Code());

  auto accepted = Accepted();
  auto word = [&](const char* f) { return Utf16(record[f].get<std::string>()); };
  for (const char* f : {"firstWord", "secondWord", "thirdWord", "answer"})
    EXPECT_TRUE(accepted.count(word(f))) << f << " is not an accepted word";

  // The page shows the first word, the third word and the answer, scored.
  const auto answer = word("answer");
  std::set<Mark> shown;
  for (const char* f : {"firstWord", "thirdWord", "answer"})
    for (Mark m : Score(word(f), answer)) shown.insert(m);
  EXPECT_EQ(shown, (std::set<Mark>{Mark::Right, Mark::Present, Mark::Absent}));

  // mainInfo says {0} (second letter) is right, {1} (fifth) is elsewhere
  // in the word and {2} (first) is absent; the first row must bear it out.
  auto info = record["mainInfo"].get<std::string>();
  for (const char* p : {"{0}", "{1}", "{2}"})
    EXPECT_NE(info.find(p), std::string::npos) << "mainInfo lacks " << p;
  auto first = Score(word("firstWord"), answer);
  EXPECT_EQ(first[1], Mark::Right);
  EXPECT_EQ(first[4], Mark::Present);
  EXPECT_EQ(first[0], Mark::Absent);
}

INSTANTIATE_TEST_SUITE_P(AllLanguages, WordContentTest, ::testing::ValuesIn(kLanguages),
                         [](const auto& info) { return std::string(info.param.code); });

TEST(WordContentScorerTest, RepeatedLettersAreMarkedOncePerLetterOfTheAnswer) {
  using M = Mark;
  struct Case {
    std::u16string guess, answer;
    std::vector<Mark> marks;
  };
  const std::vector<Case> cases = {
      {u"MEDIA", u"HEART", {M::Absent, M::Right, M::Absent, M::Absent, M::Present}},
      // the exact E takes the answer's only E; the other E stays absent
      {u"EERIE", u"HEART", {M::Absent, M::Right, M::Present, M::Absent, M::Absent}},
      // two present L's but only one L left in the pool: leftmost wins
      {u"LLAMA", u"ALLEY", {M::Present, M::Right, M::Present, M::Absent, M::Absent}},
  };
  for (const auto& c : cases) EXPECT_EQ(Score(c.guess, c.answer), c.marks);
}

// The letter decisions each language makes: which spelling a player types.
TEST(WordContentLettersTest, EachLanguageKeepsOrFoldsItsLettersAsDecided) {
  struct Case {
    const char* code;
    std::u16string word;
    bool listed;
  };
  const std::vector<Case> cases = {
      {"tr", u"KİTAP", true},  {"tr", u"KITAP", false},  // dotted İ is its own letter
      {"tr", u"IRMAK", true},  {"tr", u"İRMAK", false},  // ... and so is dotless I
      {"tr", u"KAĞIT", true},                            // kâğıt: â folds to A
      {"de", u"GROSS", true},  {"de", u"HEISS", true},   // ß becomes SS at five letters
      {"de", u"ÄRGER", true},                            // umlauts stay
      {"fr", u"COEUR", true},  {"fr", u"SOEUR", true},   // œ spelled out
      {"es", u"NIÑOS", true},  {"es", u"NINOS", false},  // Ñ stays
      {"it", u"CITTA", true},                            // accents dropped
      {"pt", u"PECAS", true},                            // peças: Ç folds to C
      {"en", u"NAIVE", true},                            // naïve
  };
  for (const auto& c : cases) {
    auto lines = ReadLines("Data/" + std::string(c.code) + "/all_wordlist_5.txt");
    bool listed = std::find(lines.begin(), lines.end(), c.word) != lines.end();
    EXPECT_EQ(listed, c.listed) << c.code << " word " << std::string(c.word.begin(), c.word.end());
  }
}

}  // namespace
