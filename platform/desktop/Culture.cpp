// The desktop's culture rules: ICU.
#include <unicode/locid.h>
#include <unicode/measunit.h>
#include <unicode/numberformatter.h>
#include <unicode/uchar.h>

#include <algorithm>
#include <map>
#include <optional>

#include "platform/CultureImpl.h"

namespace platform {

namespace number = icu::number;

// The formatters are built on first use; like the rest of the engine they
// are used from the main loop only.
struct CultureFormats {
    icu::Locale locale;
    std::optional<number::LocalizedNumberFormatter> n0;
    std::map<int, number::LocalizedNumberFormatter> percent;
    std::map<int, number::LocalizedNumberFormatter> decimal;
};

namespace {

std::string ToUtf8(const icu::UnicodeString& text) {
    std::string out;
    text.toUTF8String(out);
    return out;
}

std::string Format(const number::LocalizedNumberFormatter& formatter, double value) {
    UErrorCode status = U_ZERO_ERROR;
    icu::UnicodeString text = formatter.formatDouble(value, status).toString(status);
    return U_SUCCESS(status) ? ToUtf8(text) : std::string();
}

}  // namespace

namespace culture_rules {

std::shared_ptr<Culture::Impl> Make(const std::string& tag) {
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale locale = icu::Locale::forLanguageTag(tag, status);
    if (U_FAILURE(status) || locale.isBogus() || locale.getLanguage()[0] == '\0') return nullptr;
    auto impl = std::make_shared<Culture::Impl>();
    impl->formats = std::make_shared<CultureFormats>();
    impl->formats->locale = locale;
    status = U_ZERO_ERROR;
    impl->name = locale.toLanguageTag<std::string>(status);
    if (U_FAILURE(status)) impl->name = tag;
    impl->language = locale.getLanguage();
    return impl;
}

char16_t SimpleUpper(char16_t c) {
    // Surrogate halves map to themselves; a mapping outside the 16-bit range
    // would need two characters, so such a character is kept.
    const UChar32 upper = u_toupper(c);
    return upper <= 0xFFFF ? static_cast<char16_t>(upper) : c;
}

}  // namespace culture_rules

bool Culture::IsLetter(char16_t c) { return u_isalpha(c); }

bool Culture::IsLetterOrDigit(char32_t c) {
    return u_isalpha(static_cast<UChar32>(c)) || u_isdigit(static_cast<UChar32>(c));
}

std::string Culture::FormatN0(int64_t value) const {
    auto& formats = *impl_->formats;
    if (!formats.n0) {
        // Always grouped, as "{0:n0}" is: CLDR would leave 4-digit numbers
        // ungrouped in some cultures (es, pl).
        formats.n0 = number::NumberFormatter::withLocale(formats.locale)
                         .grouping(UNUM_GROUPING_ON_ALIGNED)
                         .precision(number::Precision::integer());
    }
    UErrorCode status = U_ZERO_ERROR;
    icu::UnicodeString text = formats.n0->formatInt(value, status).toString(status);
    return U_SUCCESS(status) ? ToUtf8(text) : std::to_string(value);
}

std::string Culture::FormatPercent(double fraction, int decimals) const {
    decimals = std::clamp(decimals, 0, 15);
    auto& formats = *impl_->formats;
    auto it = formats.percent.find(decimals);
    if (it == formats.percent.end()) {
        auto formatter = number::NumberFormatter::withLocale(formats.locale)
                             .unit(icu::MeasureUnit::getPercent())
                             .scale(number::Scale::powerOfTen(2))
                             .roundingMode(UNUM_ROUND_HALFUP)
                             .precision(number::Precision::fixedFraction(decimals));
        it = formats.percent.emplace(decimals, std::move(formatter)).first;
    }
    return Format(it->second, fraction);
}

std::string Culture::FormatDecimal(double value, int digits) const {
    digits = std::clamp(digits, 0, 15);
    auto& formats = *impl_->formats;
    auto it = formats.decimal.find(digits);
    if (it == formats.decimal.end()) {
        auto formatter = number::NumberFormatter::withLocale(formats.locale)
                             .grouping(UNUM_GROUPING_OFF)
                             .roundingMode(UNUM_ROUND_HALFUP)
                             .precision(number::Precision::fixedFraction(digits));
        it = formats.decimal.emplace(digits, std::move(formatter)).first;
    }
    return Format(it->second, value);
}

}  // namespace platform
