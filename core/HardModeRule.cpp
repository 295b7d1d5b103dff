#include "core/HardModeRule.h"

#include <algorithm>

#include "core/Languages.h"
#include "platform/Utf.h"
#include "ui/LocalizationManager.h"

namespace Scripts::Manager {

namespace {
size_t Count(const std::u16string& word, char16_t letter) {
    return static_cast<size_t>(std::count(word.begin(), word.end(), letter));
}
}  // namespace

std::optional<HardModeRule::Breach> HardModeRule::Check(const std::vector<ScoredRow>& rows,
                                                        const std::u16string& guess) {
    for (const auto& row : rows)
        for (size_t col = 0; col < row.statuses.size() && col < row.letters.size(); ++col)
            if (row.statuses[col] == TileStatus::FoundRightPosition && (col >= guess.size() || guess[col] != row.letters[col]))
                return Breach{Breach::Kind::Position, static_cast<int>(col), row.letters[col]};
    for (const auto& row : rows)
        for (size_t col = 0; col < row.statuses.size() && col < row.letters.size(); ++col) {
            if (row.statuses[col] != TileStatus::FoundWrongPosition) continue;
            // The row's marked copies of this letter (right or misplaced) must all come back.
            const char16_t letter = row.letters[col];
            size_t shown = 0;
            for (size_t k = 0; k < row.statuses.size() && k < row.letters.size(); ++k)
                if (row.letters[k] == letter && (row.statuses[k] == TileStatus::FoundWrongPosition ||
                                                 row.statuses[k] == TileStatus::FoundRightPosition))
                    ++shown;
            if (Count(guess, letter) < shown) return Breach{Breach::Kind::Contains, 0, letter};
        }
    return std::nullopt;
}

std::string HardModeRule::Message(const Breach& breach) {
    const std::string letter = platform::Utf::ToUtf8(std::u16string(1, breach.letter));
    if (breach.kind == Breach::Kind::Contains)
        return LocalizationManager::Format(Util::Languages::Text("hard_letter_contained"), {letter});
    const std::string ordinal = Util::Languages::Text("ordinal_" + std::to_string(breach.column + 1));
    return LocalizationManager::Format(Util::Languages::Text("hard_letter_position"), {ordinal, letter});
}

}  // namespace Scripts::Manager
