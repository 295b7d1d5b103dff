#include "platform/Culture.h"

#include <unicode/locid.h>
#include <unicode/measunit.h>
#include <unicode/numberformatter.h>
#include <unicode/uchar.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <mutex>
#include <optional>

#include "platform/Log.h"

namespace platform {

namespace number = icu::number;

// The formatters are built on first use; like the rest of the engine they
// are used from the main loop only.
struct Culture::Impl {
    icu::Locale locale;
    std::string name;
    std::string language;
    bool turkic = false;
    std::optional<number::LocalizedNumberFormatter> n0;
    std::map<int, number::LocalizedNumberFormatter> percent;
    std::map<int, number::LocalizedNumberFormatter> decimal;
};

namespace {

constexpr const char* kFallbackName = "en-US";

// Turns POSIX locale names ("tr_TR.UTF-8", "de_DE@euro") into BCP 47 tags.
std::string NormalizeName(std::string_view raw) {
    std::string name(raw.substr(0, raw.find_first_of(".@")));
    for (char& c : name)
        if (c == '_') c = '-';
    if (name.empty() || name == "C" || name == "POSIX") return kFallbackName;
    return name;
}

std::string ToUtf8(const icu::UnicodeString& text) {
    std::string out;
    text.toUTF8String(out);
    return out;
}

std::shared_ptr<Culture::Impl> MakeImpl(const std::string& tag) {
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale locale = icu::Locale::forLanguageTag(tag, status);
    if (U_FAILURE(status) || locale.isBogus() || locale.getLanguage()[0] == '\0') return nullptr;
    auto impl = std::make_shared<Culture::Impl>();
    impl->locale = locale;
    status = U_ZERO_ERROR;
    impl->name = locale.toLanguageTag<std::string>(status);
    if (U_FAILURE(status)) impl->name = tag;
    impl->language = locale.getLanguage();
    impl->turkic = impl->language == "tr" || impl->language == "az";
    return impl;
}

// One Impl per name for the whole run, so ICU formatters are built once.
std::map<std::string, std::shared_ptr<Culture::Impl>, std::less<>>& Cache() {
    static std::map<std::string, std::shared_ptr<Culture::Impl>, std::less<>> cache;
    return cache;
}
std::mutex& CacheMutex() {
    static std::mutex mutex;
    return mutex;
}
std::string& DeviceOverride() {
    static std::string name;
    return name;
}

std::string Format(const number::LocalizedNumberFormatter& formatter, double value) {
    UErrorCode status = U_ZERO_ERROR;
    icu::UnicodeString text = formatter.formatDouble(value, status).toString(status);
    return U_SUCCESS(status) ? ToUtf8(text) : std::string();
}

}  // namespace

Culture::Culture(std::string_view rawName) {
    const std::string tag = NormalizeName(rawName);
    std::lock_guard lock(CacheMutex());
    auto& cache = Cache();
    if (auto it = cache.find(tag); it != cache.end()) {
        impl_ = it->second;
        return;
    }
    impl_ = MakeImpl(tag);
    if (!impl_) {
        Log::Warning("Unknown culture \"" + std::string(rawName) + "\", using " + kFallbackName);
        if (auto it = cache.find(kFallbackName); it != cache.end()) {
            impl_ = it->second;
        } else {
            impl_ = MakeImpl(kFallbackName);
            cache.emplace(kFallbackName, impl_);
        }
    }
    cache.emplace(tag, impl_);
}

Culture Culture::Device() {
    if (!DeviceOverride().empty()) return Culture(DeviceOverride());
    for (const char* variable : {"LC_ALL", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value && *value) return Culture(value);
    }
    return Culture(kFallbackName);
}

void Culture::SetDevice(std::string_view name) { DeviceOverride() = std::string(name); }

const std::string& Culture::Name() const { return impl_->name; }
const std::string& Culture::TwoLetterLanguage() const { return impl_->language; }

char16_t Culture::ToUpper(char16_t c) const {
    if (impl_->turkic) {
        if (c == u'i') return u'\u0130';
        if (c == u'\u0131') return u'I';
    }
    // Surrogate halves map to themselves; a mapping outside the 16-bit range
    // would need two characters, so such a character is kept.
    const UChar32 upper = u_toupper(c);
    return upper <= 0xFFFF ? static_cast<char16_t>(upper) : c;
}

bool Culture::IsLetter(char16_t c) { return u_isalpha(c); }

bool Culture::IsLetterOrDigit(char32_t c) { return u_isalpha(static_cast<UChar32>(c)) || u_isdigit(static_cast<UChar32>(c)); }

std::u16string Culture::ToUpper(std::u16string_view text) const {
    std::u16string out(text);
    for (char16_t& c : out) c = ToUpper(c);
    return out;
}

std::string Culture::FormatN0(int64_t value) const {
    if (!impl_->n0) {
        // Always grouped, as "{0:n0}" is: CLDR would leave 4-digit numbers
        // ungrouped in some cultures (es, pl).
        impl_->n0 = number::NumberFormatter::withLocale(impl_->locale)
                        .grouping(UNUM_GROUPING_ON_ALIGNED)
                        .precision(number::Precision::integer());
    }
    UErrorCode status = U_ZERO_ERROR;
    icu::UnicodeString text = impl_->n0->formatInt(value, status).toString(status);
    return U_SUCCESS(status) ? ToUtf8(text) : std::to_string(value);
}

std::string Culture::FormatPercent(double fraction, int decimals) const {
    decimals = std::clamp(decimals, 0, 15);
    auto it = impl_->percent.find(decimals);
    if (it == impl_->percent.end()) {
        auto formatter = number::NumberFormatter::withLocale(impl_->locale)
                             .unit(icu::MeasureUnit::getPercent())
                             .scale(number::Scale::powerOfTen(2))
                             .roundingMode(UNUM_ROUND_HALFUP)
                             .precision(number::Precision::fixedFraction(decimals));
        it = impl_->percent.emplace(decimals, std::move(formatter)).first;
    }
    return Format(it->second, fraction);
}

std::string Culture::FormatDecimal(double value, int digits) const {
    digits = std::clamp(digits, 0, 15);
    auto it = impl_->decimal.find(digits);
    if (it == impl_->decimal.end()) {
        auto formatter = number::NumberFormatter::withLocale(impl_->locale)
                             .grouping(UNUM_GROUPING_OFF)
                             .roundingMode(UNUM_ROUND_HALFUP)
                             .precision(number::Precision::fixedFraction(digits));
        it = impl_->decimal.emplace(digits, std::move(formatter)).first;
    }
    return Format(it->second, value);
}

}  // namespace platform
