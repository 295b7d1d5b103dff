// The input rules, as tables.
#include "server/src/Validation.h"

#include <gtest/gtest.h>

namespace server {
namespace {

TEST(Validation, UsernamesAllowLettersOfAnyScriptDigitsAndThreeMarks) {
    const std::vector<std::pair<std::string, bool>> cases = {
        {"a", true},           {"Çağrı_99", true},      {"名前", true},           {"Ελένη.k-1", true},
        {"١٢٣", true},         {std::string(32, 'x'), true},
        {"", false},           {std::string(33, 'x'), false}, {"a b", false},     {"a'b", false},
        {"a@b", false},        {"😀", false},           {"a\nb", false},          {"\xff\xfe", false},
        {std::string(32, 'x') + "\xc3", false},  // a broken sequence at the end
    };
    for (const auto& [name, ok] : cases) EXPECT_EQ(Validation::IsUsername(name), ok) << name;
    // 32 characters, not 32 bytes.
    std::string longTurkish;
    for (int i = 0; i < 32; ++i) longTurkish += "ş";
    EXPECT_TRUE(Validation::IsUsername(longTurkish));
}

TEST(Validation, UsernameKeysMatchIgnoringCaseAndCompatibilityForms) {
    EXPECT_EQ(Validation::UsernameKey("AYŞE"), Validation::UsernameKey("ayşe"));
    EXPECT_EQ(Validation::UsernameKey("Straße"), Validation::UsernameKey("STRASSE"));
    EXPECT_EQ(Validation::UsernameKey("Ｐｌａｙ"), Validation::UsernameKey("play"));  // full-width letters
    EXPECT_EQ(Validation::UsernameKey("e\xcc\x81"), Validation::UsernameKey("\xc3\xa9"));  // e + accent vs é
    EXPECT_NE(Validation::UsernameKey("ana"), Validation::UsernameKey("anna"));
}

TEST(Validation, LoginIdsAndUserIds) {
    EXPECT_TRUE(Validation::IsLoginId("abcDEF-_09"));
    EXPECT_FALSE(Validation::IsLoginId("abcDEF-_0"));
    EXPECT_TRUE(Validation::IsLoginId(std::string(128, '-')));
    EXPECT_FALSE(Validation::IsLoginId(std::string(129, '-')));
    EXPECT_FALSE(Validation::IsLoginId("abcdefghij+"));

    EXPECT_EQ(Validation::NormalizeUserId("0A1B2C3D-4E5F-4A6B-8C7D-9E0F1A2B3C4D"), "0a1b2c3d-4e5f-4a6b-8c7d-9e0f1a2b3c4d");
    for (std::string bad : {"0a1b2c3d4e5f4a6b8c7d9e0f1a2b3c4d", "0a1b2c3d-4e5f-4a6b-8c7d-9e0f1a2b3c4", "0a1b2c3d-4e5f-4a6b-8c7d-9e0f1a2b3c4g",
                            "0a1b2c3d-4e5f-4a6b-8c7d-9e0f1a2b3c4d ", "0a1b2c3d_4e5f-4a6b-8c7d-9e0f1a2b3c4d"})
        EXPECT_FALSE(Validation::NormalizeUserId(bad)) << bad;
}

TEST(Validation, IntegersAndAddresses) {
    EXPECT_EQ(Validation::ParseInteger("100", 1, 100), 100);
    for (std::string bad : {"", "0", "101", "-1", "+5", " 5", "5 ", "1e2", "99999999999999999999"})
        EXPECT_FALSE(Validation::ParseInteger(bad, 1, 100)) << bad;

    EXPECT_TRUE(Validation::IsHttpUrl("https://a.test/askfriend?veilword=a+b/c==&languageWord=en", 2048));
    for (std::string bad : {"https://", "http:/a.test", "javascript:alert(1)", "https://a.test/a b", "https://a.test/\x7f",
                            "https://u@a.test/"})
        EXPECT_FALSE(Validation::IsHttpUrl(bad, 2048)) << bad;
    EXPECT_EQ(Validation::UrlHost("https://Play.Example.test:8443/x"), "play.example.test");
}

}  // namespace
}  // namespace server
