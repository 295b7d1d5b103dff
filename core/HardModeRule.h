#pragma once
#include <optional>
#include <string>
#include <vector>

#include "core/TileStatus.h"

namespace Scripts::Manager {

// Hard mode: every letter an earlier row showed in its right place stays
// there, and every letter it showed misplaced is used again (as many times as
// that row showed it), in each later guess.
class HardModeRule {
public:
    // One scored row: its letters and their statuses, column by column.
    struct ScoredRow {
        std::u16string letters;
        std::vector<TileStatus> statuses;
    };
    // The first rule a guess breaks.
    struct Breach {
        enum class Kind { Position, Contains } kind;
        int column = 0;  // for Position: 0 to 4
        char16_t letter = 0;
        bool operator==(const Breach&) const = default;
    };

    // Right places are checked first, columns left to right, then the
    // misplaced letters in the order the rows show them.
    static std::optional<Breach> Check(const std::vector<ScoredRow>& rows, const std::u16string& guess);
    // The banner's text in the player's language: "The 2nd letter must be R",
    // "The guess must contain E".
    static std::string Message(const Breach& breach);
};

}  // namespace Scripts::Manager
