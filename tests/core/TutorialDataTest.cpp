#include <gtest/gtest.h>

#include "core/TutorialData.h"

using Scripts::Manager::TutorialData;

namespace {
const char* kGood = R"({"languageShortCode":"en","firstWord":"MEDIA","secondWord":"BEAST","thirdWord":"REACT",
  "answer":"HEART","tutorialGuessInfo":"a","exampleFirstInfo":"b","mainInfo":"{0} {1} {2}",
  "secondWordInfo":"c","thirdWordInfo":"d","endText":"e"})";

std::string With(const std::string& field, const std::string& value) {
    std::string s = kGood;
    auto at = s.find("\"" + field + "\":");
    auto start = at + field.size() + 3;
    auto end = s.find_first_of(",}", start);
    return s.replace(start, end - start, value);
}

std::string Without(const std::string& part) {
    std::string s = kGood;
    return s.erase(s.find(part), part.size());
}
}  // namespace

TEST(TutorialData, ReadsEveryFieldOfARecord) {
    auto d = TutorialData::Parse(kGood);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->languageShortCode, "en");
    EXPECT_EQ(d->firstWord, u"MEDIA");
    EXPECT_EQ(d->answer, u"HEART");
    EXPECT_EQ(d->mainInfo, "{0} {1} {2}");
    EXPECT_EQ(d->endText, "e");
}

TEST(TutorialData, RefusesRecordsThatWouldBreakTheScript) {
    struct Case {
        const char* why;
        std::string json;
    } cases[] = {
        {"not JSON", "{"},
        {"not an object", "[]"},
        {"missing field", Without(",\"endText\":\"e\"")},
        {"number for a text", With("mainInfo", "3")},
        {"short word", With("thirdWord", "\"REAC\"")},
        {"long answer", With("answer", "\"HEARTS\"")},
    };
    for (auto& c : cases) EXPECT_FALSE(TutorialData::Parse(c.json)) << c.why;
    // Five letters are counted as characters, not bytes.
    EXPECT_TRUE(TutorialData::Parse(With("answer", "\"KADİN\"")));
}
