#pragma once
#include <array>
#include <string>
#include <string_view>

#include "platform/Culture.h"

namespace Scripts::Util {

// The game's languages in the order of the language list (keyboard layout i
// belongs to language i).
class Languages {
public:
    static constexpr std::array<std::string_view, 7> kCodes{"en", "tr", "es", "de", "fr", "it", "pt"};

    // Index in kCodes (the order of LanguageInfo::All), or -1.
    static int IndexOf(std::string_view code);
    // The culture of a known code; the device's culture for any other.
    static platform::Culture CultureOf(std::string_view code);

    // The current language (from the localisation manager; "en" without one)
    // and a localised text by key (empty without a manager or key).
    static std::string Current();
    static std::string Text(const std::string& key);
};

}  // namespace Scripts::Util
