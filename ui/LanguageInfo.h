#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace Scripts::Util {

// The seven languages of the game, in the order the language popup lists
// them, with the culture used for upper-casing and numbers and the texts the
// popup shows in each language before the choice is applied.
struct LanguageInfo {
    std::string_view code;         // "en"
    std::string_view culture;      // "en-US"
    std::string_view nativeName;   // the language's own name
    std::string_view selectTitle;  // "Select Language", in this language
    std::string_view labelTitle;   // "Language", in this language
    std::string_view confirmLabel; // "Confirm", in this language

    static const std::vector<LanguageInfo>& All();
    // Index in All(), or -1 for a code the game does not know.
    static int IndexOf(std::string_view code);
    static const LanguageInfo* Find(std::string_view code);

    // The language a first start picks from the device's language: French,
    // German, Italian, Spanish, Portuguese and Turkish give their own code,
    // anything else "en". Accepts a code ("pt"), a locale ("pt-BR",
    // "pt_BR.UTF-8") or an English language name ("Portuguese").
    static std::string DefaultForDevice(std::string_view deviceLanguage);
};

}  // namespace Scripts::Util
