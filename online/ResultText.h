#pragma once
#include <string>

#include "core/LevelResult.h"

namespace Scripts::Manager {

// A finished level as text to share: the game's name, the level, the guess
// count ("X" for a loss, "*" for hard mode), one line of coloured squares per
// guess and the play link. It never holds a letter of the word.
class ResultText {
public:
    static std::string Build(const LevelResult& result, bool highContrast, const std::string& playLink);
    // One square per status: right, misplaced and absent.
    static std::string Square(TileStatus status, bool highContrast);
    // The text for the game's own screens, whose fonts have no coloured
    // squares: each square becomes a "■" in the colour the tiles show.
    static std::string ForDisplay(const std::string& text);
};

}  // namespace Scripts::Manager
