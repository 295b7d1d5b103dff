// The shipped text tables and their parser.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/Culture.h"
#include "platform/Utf.h"
#include "ui/LanguageInfo.h"
#include "ui/TextTable.h"

using Scripts::Util::LanguageInfo;
using Scripts::Util::TextTable;
using Problem = TextTable::Problem;

namespace {

// The tables, the key list and the scanned game sources are all located from this root, which the
// build supplies as a macro.
const std::filesystem::path kSource = WORDVEIL_SOURCE_DIR;

// Binary mode hands the parser the line ends exactly as they are stored. A file that cannot be
// opened gives an empty string rather than an error, so callers that must notice a missing file
// check for it themselves.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The code appears twice in the path: "en" gives Data/en/localdata_en.txt below the source root.
std::filesystem::path TableFile(std::string_view code) {
    return kSource / "Data" / std::string(code) / ("localdata_" + std::string(code) + ".txt");
}

struct Loaded {
    TextTable::Map map;
    std::vector<TextTable::Issue> issues;
};

// Parsed once, on the first call, and then shared read-only by the tests below. The issues are
// kept beside the map so that one test can report them while the others work on the entries that
// did parse. A missing file ends up here as an empty map with no issues.
const std::map<std::string, Loaded>& AllTables() {
    static const std::map<std::string, Loaded> tables = [] {
        std::map<std::string, Loaded> out;
        for (const auto& info : LanguageInfo::All()) {
            Loaded loaded;
            loaded.map = TextTable::Parse(ReadFile(TableFile(info.code)), &loaded.issues);
            out.emplace(std::string(info.code), std::move(loaded));
        }
        return out;
    }();
    return tables;
}

// Returns an ordered set because std::set_difference needs both of its ranges sorted.
std::set<std::string> KeysOf(const TextTable::Map& map) {
    std::set<std::string> keys;
    for (const auto& [k, v] : map) keys.insert(k);
    return keys;
}

// Placeholders ({0}) and rich-text tags (<br>, <color=#fff>, </font>, ...) of a value, sorted.
std::vector<std::string> Markup(const std::string& value) {
    // A tag runs from < to the next > with no angle bracket between, so text between two tags is
    // not swallowed.
    static const std::regex markup(R"(\{\d+\}|<[^<>]+>)");
    std::vector<std::string> found;
    for (auto it = std::sregex_iterator(value.begin(), value.end(), markup); it != std::sregex_iterator(); ++it)
        found.push_back(it->str());
    // Sorting lets a translation put its markup in another order than English. Repeats are kept,
    // so the counts must still agree: "<b>{0}</b>" gives "</b>", "<b>", "{0}".
    std::sort(found.begin(), found.end());
    return found;
}

}  // namespace

// --- parser

TEST(TextTableParse, LinesAndTheirProblems) {
    // An issue is given as its line number, counted from 1, and its problem. A line with a problem
    // adds no entry to the map.
    struct Case {
        const char* name;
        std::string text;
        TextTable::Map expected;
        std::vector<std::pair<int, Problem>> issues;
    };
    // These rows also fix which problem is reported when a line has several. A second separator
    // outranks an empty key, as in "=>key=>value", and an empty key outranks an empty value, as in
    // "=>". The split is at the two-character separator, so "k==>a>b=c" gives the key "k=" and the
    // value "a>b=c".
    const std::vector<Case> cases = {
        {"plain entries", "a=>one\nb=>two", {{"a", "one"}, {"b", "two"}}, {}},
        {"empty lines and windows line ends", "\n\r\na=>one\r\n\nb=>two\r\n", {{"a", "one"}, {"b", "two"}}, {}},
        {"no separator", "just text\na=>one", {{"a", "one"}}, {{1, Problem::NoSeparator}}},
        {"empty key", "=>value", {}, {{1, Problem::EmptyKey}}},
        {"empty value", "key=>", {}, {{1, Problem::EmptyValue}}},
        {"only the separator", "=>", {}, {{1, Problem::EmptyKey}}},
        {"value with a second separator", "key=>a=>b", {}, {{1, Problem::ExtraSeparator}}},
        {"separator doubled", "key=>=>value", {}, {{1, Problem::ExtraSeparator}}},
        {"separator at the start and in the middle", "=>key=>value", {}, {{1, Problem::ExtraSeparator}}},
        {"first of two equal keys wins", "k=>first\nx=>y\nk=>second", {{"k", "first"}, {"x", "y"}},
         {{3, Problem::DuplicateKey}}},
        {"lone = and > are text", "k==>a>b=c", {{"k=", "a>b=c"}}, {}},
        {"spaces are kept", " k => v ", {{" k ", " v "}}, {}},
        {"markup and non-ASCII kept as written", "k=>Gül <br> {0} <font=\"Bariol_Bold_Default\">İ</font>",
         {{"k", "Gül <br> {0} <font=\"Bariol_Bold_Default\">İ</font>"}}, {}},
        {"nothing", "", {}, {}},
    };
    for (const auto& c : cases) {
        std::vector<TextTable::Issue> issues;
        EXPECT_EQ(TextTable::Parse(c.text, &issues), c.expected) << c.name;
        // Issues also carry a key; it is left out here, and the next test checks it for a
        // duplicate.
        std::vector<std::pair<int, Problem>> got;
        for (const auto& i : issues) got.emplace_back(i.line, i.problem);
        EXPECT_EQ(got, c.issues) << c.name;
    }
}

TEST(TextTableParse, IssueLineNumbersCountEmptyLines) {
    std::vector<TextTable::Issue> issues;
    // The text has six lines: the two empty ones are 2 and 3, "broken" is 4 and the repeated "a"
    // is 6. Skipping empty lines in the count would report 2 and 4 and point translators at the
    // wrong place.
    TextTable::Parse("a=>1\n\n\nbroken\nb=>2\na=>3", &issues);
    // Fatal, because the lines below index the vector.
    ASSERT_EQ(issues.size(), 2u);
    EXPECT_EQ(issues[0].line, 4);
    EXPECT_EQ(issues[1].line, 6);
    EXPECT_EQ(issues[1].key, "a");
}

// --- the shipped tables

TEST(TextTables, EveryLineOfEveryTableIsAnEntry) {
    for (const auto& [code, table] : AllTables()) {
        // A missing file would parse as an empty table without issues and pass the loop below, so
        // its existence is checked first.
        ASSERT_TRUE(std::filesystem::exists(TableFile(code))) << TableFile(code);
        // ADD_FAILURE does not stop the test, so one run lists all the bad lines.
        for (const auto& issue : table.issues)
            ADD_FAILURE() << TableFile(code).filename() << " line " << issue.line << ": "
                          << TextTable::ProblemName(issue.problem) << " " << issue.key;
    }
}

TEST(TextTables, AllTablesHoldExactlyTheListedKeys) {
    // tools/l10n/keys.md lists every key as a table row "| `key` | ... |".
    const std::string list = ReadFile(kSource / "tools/l10n/keys.md");
    // The match takes the closing bar with it, so a backticked word in the very next cell is not
    // picked up: "| `a` | `b` |" yields a alone.
    static const std::regex row(R"(\|\s*`([A-Za-z0-9_]+)`\s*\|)");
    std::set<std::string> listed;
    for (auto it = std::sregex_iterator(list.begin(), list.end(), row); it != std::sregex_iterator(); ++it)
        listed.insert((*it)[1]);
    // Stops here if the list is missing or its format has changed; otherwise each key of each
    // table would be reported as unlisted.
    ASSERT_FALSE(listed.empty());

    for (const auto& [code, table] : AllTables()) {
        const auto keys = KeysOf(table.map);
        std::vector<std::string> missing, extra;
        // The difference is taken both ways. With a and b listed and b and c in the table, missing
        // holds a and extra holds c.
        std::set_difference(listed.begin(), listed.end(), keys.begin(), keys.end(), std::back_inserter(missing));
        std::set_difference(keys.begin(), keys.end(), listed.begin(), listed.end(), std::back_inserter(extra));
        EXPECT_TRUE(missing.empty()) << code << " lacks " << ::testing::PrintToString(missing);
        EXPECT_TRUE(extra.empty()) << code << " has unlisted " << ::testing::PrintToString(extra);
    }
}

TEST(TextTables, PlaceholdersAndTagsMatchEnglish) {
    const auto& english = AllTables().at("en").map;
    for (const auto& [code, table] : AllTables())
        for (const auto& [key, value] : table.map) {
            const auto en = english.find(key);
            if (en == english.end()) continue;  // reported by the key-set test
            // Compares the markup alone, so the wording is free but a dropped {0} or an unclosed
            // tag that English closes fails.
            EXPECT_EQ(Markup(value), Markup(en->second)) << code << " " << key << ": " << value;
        }
}

TEST(TextTables, KeysTheCodeNeedsArePresent) {
    // The spots where the game's code names a key (see tools/l10n/keys.md).
    static const std::vector<std::string> namedKeys = {
        "booster_reach", "bulb_booster_info", "bulb_booster_warn", "eraser_booster_info", "eraser_booster_warn",
        "brush_booster_info", "brush_booster_warn", "rewarded_video_panel_info", "rewarded_video_panel_claim",
        "rewarded_video_panel_claim_again", "minute_short", "not_a_real_word", "guess", "too_short",
        "warn_played_that_word", "the_word_was", "your_score", "level_no", "challenge_a_friend_button_label",
        "pass_to_friend_button_label", "tutorial_description", "tutorial_second_description",
        "tutorial_first_description", "tutorial_third_description", "tutorial_fourth_description",
        "tutorial_first_detail", "tutorial_second_detail", "tutorial_third_detail", "tutorial_fourth_detail",
        "tutorial_finish", "challenge_a_friend_info", "pass_to_friend_info", "ready", "no_internet", "game_name",
        "link_share_text", "screenshot_share_text", "notification_message", "mail_subject", "settings_email_text",
        "level_lose_exit", "tutorial_yellow", "tutorial_yellow_info", "tutorial_gray", "tutorial_gray_info",
        "tutorial_green", "tutorial_green_info", "how_to_play_word_1", "how_to_play_word_2", "how_to_play_word_3",
    };
    // A set, so a key that is both named above and found by the scan is checked once.
    std::set<std::string> needed(namedKeys.begin(), namedKeys.end());

    // Plus every key written in the game's sources.
    static const std::regex use(
        R"re((?:GetLocalizedValue|LocalizedText>|SetKey)\s*\(\s*"([A-Za-z0-9_]+)")re");
    // The pattern sees a key only as a string literal directly after the opening parenthesis. A
    // key that reaches the call through a variable or a helper is missed and has to be in the list
    // above.
    for (const char* folder : {"core", "economy", "online", "shell"}) {
        const auto dir = kSource / folder;
        // recursive_directory_iterator throws on a folder that does not exist.
        if (!std::filesystem::exists(dir)) continue;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
            const auto ext = entry.path().extension();
            if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
            // Kept in a named variable because the regex iterator points into the string while the
            // loop runs.
            const std::string source = ReadFile(entry.path());
            for (auto it = std::sregex_iterator(source.begin(), source.end(), use); it != std::sregex_iterator(); ++it)
                needed.insert((*it)[1]);
        }
    }

    for (const auto& [code, table] : AllTables())
        for (const auto& key : needed) EXPECT_TRUE(table.map.count(key)) << code << " lacks \"" << key << "\"";
}

TEST(TextTables, ValuesTheCodeAppendsToAreBareWords) {
    // "level_no" + " " + number, "your_score" + " " + score, the tutorial's
    // detail + " <font>word</font>": a value ending in a space would double it.
    for (const auto& [code, table] : AllTables())
        for (const auto& [key, value] : table.map) {
            // front() and back() need a non-empty string. The parser guarantees that by reporting
            // an empty value as an issue instead of storing it.
            EXPECT_NE(value.front(), ' ') << code << " " << key;
            EXPECT_NE(value.back(), ' ') << code << " " << key;
        }
}

TEST(TextTables, HowToPlayWordsAreFiveUpperCaseLetters) {
    for (const auto& info : LanguageInfo::All()) {
        // Upper case depends on the language: Turkish turns i into İ, where English gives I.
        const platform::Culture culture(info.culture);
        const auto& table = AllTables().at(std::string(info.code)).map;
        for (const char* key : {"how_to_play_word_1", "how_to_play_word_2", "how_to_play_word_3"}) {
            const auto it = table.find(key);
            // Fatal, since the iterator is dereferenced next.
            ASSERT_NE(it, table.end()) << info.code << " " << key;
            // Counted in UTF-16 units because UTF-8 would count bytes: "GÜL" is four bytes but
            // three units.
            const std::u16string word = platform::Utf::ToUtf16(it->second);
            EXPECT_EQ(word.size(), 5u) << info.code << " " << key << ": " << it->second;
            // A word that upper-casing leaves unchanged contains no lower-case letter.
            EXPECT_EQ(culture.ToUpper(word), word) << info.code << " " << key << ": " << it->second;
        }
    }
}

TEST(TextTables, LanguagePopupTextsAgreeWithTheTables) {
    // The popup shows each language's titles from its own list; the same
    // texts are in the tables for the popup's keyed labels.
    for (const auto& info : LanguageInfo::All()) {
        const auto& table = AllTables().at(std::string(info.code)).map;
        // at() throws when the key is absent, which fails the test at that language.
        EXPECT_EQ(table.at("language_select_title"), info.selectTitle) << info.code;
        EXPECT_EQ(table.at("language_label"), info.labelTitle) << info.code;
        EXPECT_EQ(table.at("language_confirm"), info.confirmLabel) << info.code;
    }
}
