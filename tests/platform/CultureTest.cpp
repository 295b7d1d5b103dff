#include "platform/Culture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "platform/Log.h"
#include "platform/Utf.h"
#include "tests/platform/ScopedEnv.h"

using platform::Culture;
using platform::Utf;

namespace {

struct UpperCase {
    const char* culture;
    const char16_t* expected;
};

// i, ı, ASCII, German, French, Spanish, Italian and Portuguese letters, then
// characters without a one-character upper case (ß, ŉ, ﬁ) and ones already upper.
constexpr const char16_t* kLower = u"iıabzäöüßàâéèêëîïôùûüçœÿñáíóúìòãõŉﬁİI1-";
constexpr const char16_t* kUpperDefault = u"IIABZÄÖÜßÀÂÉÈÊËÎÏÔÙÛÜÇŒŸÑÁÍÓÚÌÒÃÕŉﬁİI1-";
constexpr const char16_t* kUpperTurkish = u"İIABZÄÖÜßÀÂÉÈÊËÎÏÔÙÛÜÇŒŸÑÁÍÓÚÌÒÃÕŉﬁİI1-";

}  // namespace

TEST(CultureTest, UpperCasesEachCultureCharacterByCharacter) {
    const UpperCase cases[] = {
        {"tr-TR", kUpperTurkish}, {"en-US", kUpperDefault}, {"es-ES", kUpperDefault},
        {"de-DE", kUpperDefault}, {"fr-FR", kUpperDefault}, {"it-IT", kUpperDefault},
        {"pt-BR", kUpperDefault}, {"az-AZ", kUpperTurkish},
    };
    for (const auto& c : cases) {
        const Culture culture(c.culture);
        const std::u16string upper = culture.ToUpper(kLower);
        EXPECT_EQ(Utf::ToUtf8(upper), Utf::ToUtf8(c.expected)) << c.culture;
        ASSERT_EQ(upper.size(), std::u16string_view(kLower).size()) << c.culture;
        for (size_t i = 0; i < upper.size(); ++i) EXPECT_EQ(culture.ToUpper(kLower[i]), upper[i]) << c.culture;
    }
}

TEST(CultureTest, TurkishWordListEntryDependsOnCulture) {
    EXPECT_EQ(Culture("tr-TR").ToUpper(u"bilgi"), u"BİLGİ");
    EXPECT_EQ(Culture("en-US").ToUpper(u"bilgi"), u"BILGI");
    EXPECT_EQ(Culture("tr-TR").ToUpper(u"ılık"), u"ILIK");
}

TEST(CultureTest, SurrogatePairsAreLeftAlone) {
    // U+10428 (Deseret small long i) has an upper case outside one 16-bit character.
    const std::u16string text = u"\U00010428a";
    EXPECT_EQ(Culture("en-US").ToUpper(text), u"\U00010428A");
}

TEST(CultureTest, NamesAndLanguages) {
    const struct {
        const char* input;
        const char* name;
        const char* language;
    } cases[] = {
        {"tr-TR", "tr-TR", "tr"}, {"pt-BR", "pt-BR", "pt"}, {"fr", "fr", "fr"},
        {"de_DE.UTF-8", "de-DE", "de"}, {"es_ES@euro", "es-ES", "es"}, {"C", "en-US", "en"},
        {"C.UTF-8", "en-US", "en"},
    };
    for (const auto& c : cases) {
        const Culture culture(c.input);
        EXPECT_EQ(culture.Name(), c.name) << c.input;
        EXPECT_EQ(culture.TwoLetterLanguage(), c.language) << c.input;
    }
}

TEST(CultureTest, UnusableNameFallsBackWithWarning) {
    std::vector<std::string> lines;
    auto previous = platform::Log::SetCapture([&](platform::LogLevel, const std::string& l) { lines.push_back(l); });
    static int run = 0;  // unusable names are cached (and warned about) once
    const Culture culture("%%not a culture " + std::to_string(++run) + "%%");
    platform::Log::SetCapture(previous);
    EXPECT_EQ(culture.Name(), "en-US");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("not a culture"), std::string::npos);
}

TEST(CultureTest, SameNameSharesOneInstance) {
    EXPECT_EQ(Culture("de-DE"), Culture("de_DE.UTF-8"));
    EXPECT_FALSE(Culture("de-DE") == Culture("de-AT"));
}

TEST(CultureTest, GroupsIntegersLikeN0) {
    const std::string nnbsp = "\u202F";
    const struct {
        const char* culture;
        int64_t value;
        std::string expected;
    } cases[] = {
        {"en-US", 12345, "12,345"},
        {"en-US", -1234567, "-1,234,567"},
        {"en-US", 999, "999"},
        {"en-US", 0, "0"},
        {"de-DE", 12345, "12.345"},
        {"tr-TR", 12345, "12.345"},
        {"it-IT", 1234567, "1.234.567"},
        {"pt-BR", 12345, "12.345"},
        {"es-ES", 12345, "12.345"},
        {"es-ES", 1234, "1.234"},  // grouped even where the culture would leave 4 digits alone
        {"fr-FR", 12345, "12" + nnbsp + "345"},
        {"en-US", INT64_MAX, "9,223,372,036,854,775,807"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Culture(c.culture).FormatN0(c.value), c.expected) << c.culture << " " << c.value;
}

TEST(CultureTest, FormatsPercentagesAndDecimals) {
    const std::string nbsp = "\u00A0";
    const struct {
        const char* culture;
        std::string half;      // FormatPercent(0.5)
        std::string average;   // FormatDecimal(2.5, 1)
    } cases[] = {
        {"en-US", "50%", "2.5"},           {"tr-TR", "%50", "2,5"},
        {"de-DE", "50" + nbsp + "%", "2,5"}, {"fr-FR", "50" + nbsp + "%", "2,5"},
        {"es-ES", "50" + nbsp + "%", "2,5"}, {"it-IT", "50%", "2,5"},
        {"pt-BR", "50%", "2,5"},
    };
    for (const auto& c : cases) {
        const Culture culture(c.culture);
        EXPECT_EQ(culture.FormatPercent(0.5), c.half) << c.culture;
        EXPECT_EQ(culture.FormatDecimal(2.5, 1), c.average) << c.culture;
    }
    const Culture en("en-US");
    EXPECT_EQ(en.FormatPercent(0.125), "13%");  // halves round away from zero
    EXPECT_EQ(en.FormatPercent(2.0 / 3.0), "67%");
    EXPECT_EQ(en.FormatPercent(1.0), "100%");
    EXPECT_EQ(en.FormatPercent(0.12345, 1), "12.3%");
    EXPECT_EQ(en.FormatDecimal(2.25, 1), "2.3");
    EXPECT_EQ(en.FormatDecimal(3.0, 1), "3.0");      // always the given number of decimals
    EXPECT_EQ(en.FormatDecimal(1234.5, 1), "1234.5");  // no group separators
    EXPECT_EQ(en.FormatDecimal(2.5, 0), "3");
}

TEST(CultureTest, DeviceCultureFromOverrideThenEnvironment) {
    Culture::SetDevice("");
    {
        ScopedEnv all("LC_ALL", nullptr);
        ScopedEnv lang("LANG", "tr_TR.UTF-8");
        EXPECT_EQ(Culture::Device().Name(), "tr-TR");
        ScopedEnv all2("LC_ALL", "fr_FR.UTF-8");
        EXPECT_EQ(Culture::Device().Name(), "fr-FR");  // LC_ALL wins over LANG
    }
    {
        ScopedEnv all("LC_ALL", nullptr);
        ScopedEnv lang("LANG", nullptr);
        EXPECT_EQ(Culture::Device().Name(), "en-US");
        Culture::SetDevice("pt-BR");
        EXPECT_EQ(Culture::Device().Name(), "pt-BR");
        EXPECT_EQ(Culture::Device().FormatN0(1000), "1.000");
    }
    Culture::SetDevice("");
}
