#pragma once
#include <memory>
#include <string>

#include "platform/Culture.h"

namespace platform {

// What each platform side keeps per culture for its number formats.
struct CultureFormats;

// The parts of a culture both sides share; the rules behind them (ICU on the
// desktop, the browser's Intl) come from the side's culture source.
struct Culture::Impl {
    std::string name;      // BCP 47 tag
    std::string language;  // ISO 639-1 code
    bool turkic = false;
    std::shared_ptr<CultureFormats> formats;
};

namespace culture_rules {
// The side's canonical form of a BCP 47 tag; null when it names no usable culture.
std::shared_ptr<Culture::Impl> Make(const std::string& tag);
// Simple upper-casing of one character, the same in every culture.
char16_t SimpleUpper(char16_t c);
}  // namespace culture_rules

}  // namespace platform
