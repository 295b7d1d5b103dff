#pragma once
#include <string>
#include <vector>

namespace Scripts::Util {

// One language's key rows as shipped in Data/<code>/keyboard_<code>.txt: one
// row per line, keys separated by blanks, {ENTER} and {DELETE} for the two
// function keys.
struct KeyboardLayout {
    static constexpr const char* kEnter = "{ENTER}";
    static constexpr const char* kDelete = "{DELETE}";

    std::vector<std::vector<std::string>> rows;

    static KeyboardLayout Parse(const std::string& text);
    // The language's layout, or the English letters (logged) when its file is
    // missing or has no rows.
    static KeyboardLayout Load(const std::string& code);
    static KeyboardLayout Qwerty();
};

}  // namespace Scripts::Util
