#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "core/TileStatus.h"
#include "platform/Behaviour.h"

namespace Scripts::Controller {
class Tile;
}

namespace Scripts::Manager {

// Keeps the screen-reader labels of the grid's tiles and the keyboard's keys
// in step with the level ("C, third letter, correct place"; "C, wrong
// place"), and builds the sentence a scored row is announced with. A label
// is rewritten only when its tile or key changed (or the language did).
class AccessibilityLabeler : public platform::Behaviour {
public:
    void LateUpdate() override;

    // "C, third letter, correct place"; "third letter, empty" without a letter.
    static std::string TileLabel(char16_t letter, int column, TileStatus status);
    // "C" for an untouched key, "C, correct place" once the key is scored.
    static std::string KeyLabel(char16_t letter, TileStatus status);
    // "Guess 2: C correct place, R wrong place, ..." for row `row` (0-based).
    static std::string RowSentence(int row, const std::vector<Controller::Tile*>& tiles);

private:
    static std::string StatusName(TileStatus status);
    std::vector<uint64_t> seen_;
    int tableVersion_ = -1;
};

}  // namespace Scripts::Manager
