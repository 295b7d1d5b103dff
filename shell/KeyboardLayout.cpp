/*
 * Splits a language's keyboard text into rows of key names. Load reads the text for a language
 * code and falls back to Qwerty, which uses the same Parse, so a caller of Load gets at least one
 * row.
 */
#include "shell/KeyboardLayout.h"

#include <sstream>

#include "platform/Log.h"
#include "platform/Resources.h"

namespace Scripts::Util {

KeyboardLayout KeyboardLayout::Parse(const std::string& text) {
    KeyboardLayout layout;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::istringstream keys(line);
        std::vector<std::string> row;
        for (std::string key; keys >> key;) row.push_back(key);
        // Blank lines add no row, so a text without keys gives empty rows, which Load treats like
        // a missing file.
        if (!row.empty()) layout.rows.push_back(std::move(row));
    }
    return layout;
}

KeyboardLayout KeyboardLayout::Qwerty() {
    return Parse("Q W E R T Y U I O P\nA S D F G H J K L\n{ENTER} Z X C V B N M {DELETE}\n");
}

KeyboardLayout KeyboardLayout::Load(const std::string& code) {
    auto result = platform::Resources::LoadText("Data/" + code + "/keyboard_" + code);
    if (result) {
        auto layout = Parse(result.text);
        if (!layout.rows.empty()) return layout;
    }
    platform::Log::Warning("no keyboard layout for '" + code + "'; using the English letters");
    return Qwerty();
}

}  // namespace Scripts::Util
