#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

// A culture: the rules of a language and region for upper-casing the game's
// words and for writing numbers (ICU on the desktop, Intl in the browser).
// Cheap to copy: cultures of the same name share one cached set of formatters.
class Culture {
public:
    // By name: a BCP 47 tag such as "tr-TR" or "pt-BR", or a POSIX locale
    // such as "de_DE.UTF-8". An unusable name logs a warning and gives "en-US".
    explicit Culture(std::string_view name);

    // The device's current culture: the override set by SetDevice, else the
    // environment (LC_ALL, then LANG), else "en-US".
    static Culture Device();
    // Overrides the device culture (tests); an empty name removes the override.
    static void SetDevice(std::string_view name);

    // The culture's name as a BCP 47 tag ("tr-TR").
    const std::string& Name() const;
    // The two-letter (ISO 639-1) language code ("tr").
    const std::string& TwoLetterLanguage() const;

    // Simple per-character upper-casing: one 16-bit character always gives one.
    // Under Turkish and Azeri, i becomes İ (U+0130) and ı (U+0131) becomes I.
    // A character without a single-character upper case (ß) stays as it is.
    char16_t ToUpper(char16_t c) const;
    std::u16string ToUpper(std::u16string_view text) const;
    // Whether a 16-bit character is a letter in any script (not a digit,
    // sign or surrogate half).
    static bool IsLetter(char16_t c);
    // Whether a code point is a letter of any script or a decimal digit.
    static bool IsLetterOrDigit(char32_t c);

    // An integer with the culture's group separators and no decimals
    // (en 12,345; de 12.345; fr 12 345 with a narrow no-break space).
    std::string FormatN0(int64_t value) const;
    // A fraction as a percentage (0.5 -> "50%" in en, "%50" in tr).
    std::string FormatPercent(double fraction, int decimals = 0) const;
    // A number with exactly `digits` decimals and no group separators (2.5 -> "2,5" in de).
    std::string FormatDecimal(double value, int digits) const;

    bool operator==(const Culture& other) const { return impl_ == other.impl_; }

    struct Impl;  // platform/CultureImpl.h

private:
    std::shared_ptr<Impl> impl_;
};

}  // namespace platform
