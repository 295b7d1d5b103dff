// The user-name rule the name popup holds its field to: the backend's (letters
// of any script, digits, _ . -, 1 to 32 characters).
#include <gtest/gtest.h>

#include <string>

#include "online/UserNameRule.h"
#include "platform/ui/TextInput.h"
#include "platform/Scene.h"
#include "platform/Element.h"

namespace {

using Scripts::Service::UserNameRule;
using Verdict = UserNameRule::Verdict;

TEST(UserNameRuleTest, NamesAreCheckedAsTheBackendChecksThem) {
    std::string longest;
    for (int i = 0; i < 32; ++i) longest += "ğ";
    struct Case {
        std::string name;
        Verdict verdict;
    } cases[] = {
        {"Zoë_Çağrı", Verdict::Ok},
        {"a.b-c_7", Verdict::Ok},
        {"王小明", Verdict::Ok},
        {"محمد٣", Verdict::Ok},      // Arabic letters and an Arabic-Indic digit
        {"Ελένη", Verdict::Ok},
        {longest, Verdict::Ok},       // 32 characters of two bytes each
        {"", Verdict::Empty},
        {longest + "a", Verdict::TooLong},
        {"Zoë Çağrı", Verdict::BadCharacter},
        {"<b>x</b>", Verdict::BadCharacter},
        {"hi!", Verdict::BadCharacter},
        {"\xf0\x9f\x98\x80", Verdict::BadCharacter},  // an emoji
        {"a\xff", Verdict::BadCharacter},             // broken UTF-8
    };
    for (const auto& c : cases) EXPECT_EQ(UserNameRule::Check(c.name), c.verdict) << c.name;
    EXPECT_STREQ(UserNameRule::MessageKey(Verdict::BadCharacter), "username_bad_character");
    EXPECT_STREQ(UserNameRule::MessageKey(Verdict::Ok), "");
}

// The field drops what it does not take and tells which character it was.
TEST(UserNameRuleTest, AFieldWithTheRuleDropsWhatItDoesNotTake) {
    platform::Scene scene;
    auto& input = scene.root().AddChild("Field").AddComponent<platform::TextInput>();
    input.characterLimit = UserNameRule::kMaxLength;
    input.accepts = [](char32_t c) { return UserNameRule::Allows(c); };
    std::u32string refused;
    input.onRefused = [&](char32_t c) { refused += c; };
    input.Insert("Zoë Çağrı");
    EXPECT_EQ(input.text(), "ZoëÇağrı");
    input.Insert("<i>");
    EXPECT_EQ(input.text(), "ZoëÇağrıi");
    EXPECT_EQ(refused, U" <") << "the first refused character of each text";
    input.SetText(std::string(40, 'a'));
    EXPECT_EQ(input.text(), std::string(32, 'a'));
    EXPECT_EQ(refused.back(), U'a') << "past the limit";
}

}  // namespace
