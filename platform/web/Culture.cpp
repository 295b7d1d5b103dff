// The browser's culture rules: Intl and the String methods of JavaScript.
#include <emscripten.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/CultureImpl.h"

namespace platform {

struct CultureFormats {};

namespace {

// Results come back as malloc'ed UTF-8 (empty text for a refused tag).
EM_JS(char*, wv_culture_canonical, (const char* tag), {
    var out = "";
    try {
        var locale = new Intl.Locale(Intl.getCanonicalLocales(UTF8ToString(tag))[0]);
        if (locale.language && locale.language !== "und") out = locale.toString() + "|" + locale.language;
    } catch (e) {}
    var size = lengthBytesUTF8(out) + 1;
    var p = _malloc(size);
    stringToUTF8(out, p, size);
    return p;
});

// Fills `table` with the simple upper case of every 16-bit character (itself
// where the upper case is more than one character) and `letters` with one
// byte per character: 1 for a letter of any script.
EM_JS(void, wv_culture_tables, (char16_t* table, unsigned char* letters), {
    // Written without a backslash: EM_JS bodies lose them.
    var letter = new RegExp(String.fromCharCode(92) + "p{L}", "u");
    for (var c = 0; c < 65536; ++c) {
        var s = String.fromCharCode(c);
        var u = s.toUpperCase();
        HEAPU16[(table >> 1) + c] = u.length === 1 ? u.charCodeAt(0) : c;
        HEAPU8[letters + c] = (c < 0xD800 || c > 0xDFFF) && letter.test(s) ? 1 : 0;
    }
});

// 1 when the code point is a letter of any script or a decimal digit, as ICU's
// u_isalpha and u_isdigit have it.
EM_JS(int, wv_culture_letter_or_digit, (int c), {
    // Written without a backslash: EM_JS bodies lose them.
    var slash = String.fromCharCode(92);
    var test = Module.wvLetterOrDigit || (Module.wvLetterOrDigit = new RegExp("^[" + slash + "p{L}" + slash + "p{Nd}]$", "u"));
    if (c < 0 || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 0;
    return test.test(String.fromCodePoint(c)) ? 1 : 0;
});

// kind 0: grouped integer (value given as decimal text, for 64 bits);
// 1: percent; 2: fixed decimals without grouping.
EM_JS(char*, wv_culture_format, (const char* tag, int kind, const char* integer, double value, int digits), {
    var cache = Module.wvNumberFormats || (Module.wvNumberFormats = {});
    var name = UTF8ToString(tag);
    var key = name + "/" + kind + "/" + digits;
    var format = cache[key];
    if (!format) {
        var options = kind === 0 ? {maximumFractionDigits: 0, useGrouping: "always"}
                    : kind === 1 ? {style: "percent", minimumFractionDigits: digits, maximumFractionDigits: digits}
                                 : {useGrouping: false, minimumFractionDigits: digits, maximumFractionDigits: digits};
        format = cache[key] = new Intl.NumberFormat(name, options);
    }
    var out;
    if (kind !== 0) {
        out = format.format(value);
    } else if (format.resolvedOptions().useGrouping === "always") {
        out = format.format(BigInt(UTF8ToString(integer)));
    } else {
        // Engines before grouping "always" group 4-digit numbers only where
        // the culture does: put the culture's separator in every 3 digits.
        var group = "";
        new Intl.NumberFormat(name).formatToParts(1234567).forEach(function (p) { if (p.type === "group") group = p.value; });
        out = format.formatToParts(BigInt(UTF8ToString(integer))).map(function (p) {
            return p.type === "integer" ? p.value.replace(/(?=(?:[0-9]{3})+$)/g, group).replace(/^[^0-9]+/, "") : p.value;
        }).join("");
    }
    var size = lengthBytesUTF8(out) + 1;
    var p = _malloc(size);
    stringToUTF8(out, p, size);
    return p;
});

std::string Take(char* text) {
    std::string out(text ? text : "");
    std::free(text);
    return out;
}

struct Tables {
    std::vector<char16_t> upper = std::vector<char16_t>(65536);
    std::vector<unsigned char> letters = std::vector<unsigned char>(65536);
    Tables() { wv_culture_tables(upper.data(), letters.data()); }
};

const Tables& CharacterTables() {
    static const Tables tables;
    return tables;
}

}  // namespace

namespace culture_rules {

std::shared_ptr<Culture::Impl> Make(const std::string& tag) {
    const std::string answer = Take(wv_culture_canonical(tag.c_str()));
    const auto bar = answer.find('|');
    if (bar == std::string::npos) return nullptr;
    auto impl = std::make_shared<Culture::Impl>();
    impl->name = answer.substr(0, bar);
    impl->language = answer.substr(bar + 1);
    return impl;
}

char16_t SimpleUpper(char16_t c) { return CharacterTables().upper[c]; }

}  // namespace culture_rules

bool Culture::IsLetter(char16_t c) { return CharacterTables().letters[c] != 0; }

bool Culture::IsLetterOrDigit(char32_t c) { return wv_culture_letter_or_digit(static_cast<int>(c)) != 0; }

std::string Culture::FormatN0(int64_t value) const {
    return Take(wv_culture_format(impl_->name.c_str(), 0, std::to_string(value).c_str(), 0, 0));
}

std::string Culture::FormatPercent(double fraction, int decimals) const {
    return Take(wv_culture_format(impl_->name.c_str(), 1, "", fraction, std::clamp(decimals, 0, 15)));
}

std::string Culture::FormatDecimal(double value, int digits) const {
    return Take(wv_culture_format(impl_->name.c_str(), 2, "", value, std::clamp(digits, 0, 15)));
}

}  // namespace platform
