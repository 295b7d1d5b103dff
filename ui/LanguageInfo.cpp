#include "ui/LanguageInfo.h"

#include <array>
#include <cctype>

namespace Scripts::Util {

const std::vector<LanguageInfo>& LanguageInfo::All() {
    static const std::vector<LanguageInfo> all = {
        {"en", "en-US", "English", "Select Language", "Language", "Confirm"},
        {"tr", "tr-TR", "Türkçe", "Dil Seçin", "Dil", "Onayla"},
        {"es", "es-ES", "Español", "Elige un idioma", "Idioma", "Confirmar"},
        {"de", "de-DE", "Deutsch", "Sprache wählen", "Sprache", "Bestätigen"},
        {"fr", "fr-FR", "Français", "Choisis ta langue", "Langue", "Confirmer"},
        {"it", "it-IT", "Italiano", "Scegli la lingua", "Lingua", "Conferma"},
        {"pt", "pt-BR", "Português", "Escolha o idioma", "Idioma", "Confirmar"},
    };
    return all;
}

int LanguageInfo::IndexOf(std::string_view code) {
    const auto& all = All();
    for (size_t i = 0; i < all.size(); ++i)
        if (all[i].code == code) return static_cast<int>(i);
    return -1;
}

const LanguageInfo* LanguageInfo::Find(std::string_view code) {
    const int i = IndexOf(code);
    return i < 0 ? nullptr : &All()[static_cast<size_t>(i)];
}

std::string LanguageInfo::DefaultForDevice(std::string_view deviceLanguage) {
    std::string lower;
    for (char c : deviceLanguage) lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));

    struct Choice {
        std::string_view name;
        std::string_view code;
    };
    static constexpr std::array<Choice, 6> kByName = {{
        {"french", "fr"}, {"german", "de"}, {"italian", "it"},
        {"spanish", "es"}, {"portuguese", "pt"}, {"turkish", "tr"},
    }};
    for (const auto& choice : kByName)
        if (lower == choice.name) return std::string(choice.code);

    // A code or a locale: the part before the region or encoding.
    const std::string_view code = std::string_view(lower).substr(0, lower.find_first_of("-_.@"));
    for (const auto& choice : kByName)
        if (code == choice.code) return std::string(choice.code);
    return "en";
}

}  // namespace Scripts::Util
