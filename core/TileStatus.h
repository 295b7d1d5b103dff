#pragma once
#include <cstdint>

namespace Scripts {

// The state of one tile, and of one keyboard key.
enum class TileStatus : int32_t {
    None = 0,
    NotPlayed = 1,
    PlayingWithoutLetter = 2,
    PlayingWithLetter = 3,
    NotFound = 4,
    FoundWrongPosition = 5,
    FoundRightPosition = 6,
};

inline bool IsScored(TileStatus s) {
    return s == TileStatus::NotFound || s == TileStatus::FoundWrongPosition || s == TileStatus::FoundRightPosition;
}

// The mode of the level in play.
enum class PuzzleType : int32_t { Regular = 0, PassToAFriend = 1, ChallengeAFriend = 2, Daily = 3 };

}  // namespace Scripts
