#pragma once
#include <array>
#include <string>
#include <vector>

#include "platform/Culture.h"

namespace Scripts {

// The level words of one language, in play order.
struct WordData {
    std::array<std::string, 7> cultureText{"tr", "en", "es", "de", "fr", "it", "pt"};
    std::string languageKey;
    std::vector<std::u16string> data;
    std::string textAssetData;
    bool loaded = false;  // read from its resource (Load)

    // Prepares `data` from `textAssetData`: split at commas, line breaks,
    // blanks and hyphens, upper-cased with the record's culture, first
    // occurrence of each word kept.
    void SetTextAssetToData();
    platform::Culture GetCultureInfo() const;

    // Reads Data/<code>/levelwords_<code> and prepares it; an empty record
    // (logged) when the resource is missing.
    static WordData Load(const std::string& code);
};

}  // namespace Scripts
