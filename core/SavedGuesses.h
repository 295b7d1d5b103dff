#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class PreferenceStore;
}

namespace Scripts::Manager {

// The rows of the regular level in progress as the store keeps them: the
// guesses under "GuessesWord" (a compact JSON array of words), and beside them
// the level counter and the hidden word they were typed on, so that the rows
// are never replayed on another level, nor scored against another word after
// the level words change.
struct SavedGuesses {
    static constexpr const char* kGuessesKey = "GuessesWord";
    static constexpr const char* kCounterKey = "GuessesWordLevel";
    static constexpr const char* kAnswerKey = "GuessesWordAnswer";
    static constexpr int kWordLength = 5;

    std::vector<std::u16string> guesses;
    // Missing in data written before they were kept.
    std::optional<int32_t> counter;
    std::u16string answer;

    // Reads the saved rows. A value that is not a list of words gives no rows;
    // an entry that is not a word of five letters is dropped; both are logged.
    static SavedGuesses Read(const platform::PreferenceStore& store);
    // Writes the rows with the level they belong to and flushes; an empty list
    // keeps no word.
    static void Write(platform::PreferenceStore& store, const std::vector<std::u16string>& guesses, int32_t counter,
                      const std::u16string& answer);
    // Whether a saved text can be a guess or a hidden word: five letters.
    static bool IsWord(const std::u16string& word);
};

}  // namespace Scripts::Manager
