#include "online/ResultText.h"

namespace Scripts::Manager {

std::string ResultText::Square(TileStatus status, bool highContrast) {
    switch (status) {
    case TileStatus::FoundRightPosition: return highContrast ? "\U0001F7E7" : "\U0001F7E9";
    case TileStatus::FoundWrongPosition: return highContrast ? "\U0001F7E6" : "\U0001F7E8";
    default: return "\u2B1C";
    }
}

std::string ResultText::Build(const LevelResult& result, bool highContrast, const std::string& playLink) {
    std::string out = "Wordveil " + std::to_string(result.level) + " " +
                      (result.won ? std::to_string(result.rows.size()) : std::string("X")) + "/6" +
                      (result.hardMode ? "*" : "") + "\n\n";
    for (const auto& row : result.rows) {
        for (TileStatus s : row) out += Square(s, highContrast);
        out += '\n';
    }
    out += '\n' + playLink;
    return out;
}

}  // namespace Scripts::Manager
