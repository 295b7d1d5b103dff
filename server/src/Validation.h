#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace server {

// The rules every piece of outside input is held to before it is used.
class Validation {
public:
    // Device and custom ids: 10 to 128 characters of A-Z a-z 0-9 - _.
    static bool IsLoginId(std::string_view id);
    // A user id in 8-4-4-4-12 hexadecimal form; answers it in lower case.
    static std::optional<std::string> NormalizeUserId(std::string_view id);
    // User names: 1 to 32 characters, letters of any script, digits, _ . -
    static bool IsUsername(std::string_view name);
    // The form two user names are compared in: compatibility-normalised and
    // case-folded, so "Ayşe" and "AYŞE" clash.
    static std::string UsernameKey(std::string_view name);
    // False for a name that mixes scripts the way look-alike names do (Latin
    // with Cyrillic, say), or holds invisible or mixed-number characters.
    static bool IsSingleScript(std::string_view name);
    // The confusable skeleton of a user name key: names that look alike
    // ("admin" and "аdmin" with a Cyrillic а) have the same one.
    static std::string UsernameSkeleton(std::string_view key);
    // Well-formed UTF-8 of at most maxChars code points, no control characters.
    static bool IsText(std::string_view text, size_t maxChars);
    // One of the game's seven language codes.
    static bool IsLanguageCode(std::string_view code);
    // A decimal integer in [min, max] without sign, spaces or leading junk.
    static std::optional<int64_t> ParseInteger(std::string_view text, int64_t min, int64_t max);
    // An absolute http or https address of printable ASCII without spaces.
    static bool IsHttpUrl(std::string_view url, size_t maxLength);
    // The host part of an address IsHttpUrl accepted, lower-cased.
    static std::string UrlHost(std::string_view url);
};

}  // namespace server
