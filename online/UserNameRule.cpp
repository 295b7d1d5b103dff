#include "online/UserNameRule.h"

#include "platform/Culture.h"
#include "platform/Utf.h"

namespace Scripts::Service {

bool UserNameRule::Allows(char32_t c) {
    return c == U'_' || c == U'.' || c == U'-' || platform::Culture::IsLetterOrDigit(c);
}

UserNameRule::Verdict UserNameRule::Check(std::string_view utf8) {
    if (utf8.empty()) return Verdict::Empty;
    const std::u16string text = platform::Utf::ToUtf16(utf8);
    int32_t count = 0;
    bool bad = false;
    for (size_t i = 0; i < text.size(); ++i, ++count) {
        char32_t c = text[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size()) c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
        if (!Allows(c)) bad = true;
    }
    if (bad) return Verdict::BadCharacter;
    return count > kMaxLength ? Verdict::TooLong : Verdict::Ok;
}

const char* UserNameRule::MessageKey(Verdict verdict) {
    switch (verdict) {
        case Verdict::Empty: return "username_empty";
        case Verdict::TooLong: return "username_too_long";
        case Verdict::BadCharacter: return "username_bad_character";
        default: return "";
    }
}

}  // namespace Scripts::Service
