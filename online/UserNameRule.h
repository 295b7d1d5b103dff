#pragma once
#include <cstdint>
#include <string_view>

namespace Scripts::Service {

// What the backend takes as a user name: 1 to 32 characters, each a letter
// of any script, a digit, '_', '.' or '-'. The name popup holds its field to
// it and names the rule a name breaks.
class UserNameRule {
public:
    static constexpr int32_t kMaxLength = 32;
    enum class Verdict { Ok, Empty, TooLong, BadCharacter };

    static bool Allows(char32_t c);
    static Verdict Check(std::string_view utf8);
    // The text key that tells the player why (empty for Ok).
    static const char* MessageKey(Verdict verdict);
};

}  // namespace Scripts::Service
