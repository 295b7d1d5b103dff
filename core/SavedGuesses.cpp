/*
 * Moves the typed rows between memory and the preference store, together with the level counter
 * and hidden word they belong to. Read is lenient: damaged data costs rows, not the level start.
 * It returns counter and answer as stored, leaving the comparison with the current level to the
 * caller.
 */
#include "core/SavedGuesses.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/Culture.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/Utf.h"

namespace Scripts::Manager {

bool SavedGuesses::IsWord(const std::u16string& word) {
    return word.size() == static_cast<size_t>(kWordLength) &&
           std::all_of(word.begin(), word.end(), [](char16_t c) { return platform::Culture::IsLetter(c); });
}

SavedGuesses SavedGuesses::Read(const platform::PreferenceStore& store) {
    SavedGuesses saved;
    // A missing key leaves counter unset, which the caller can tell from a stored 0.
    if (store.HasKey(kCounterKey)) saved.counter = store.GetInt(kCounterKey, 0);
    saved.answer = platform::Utf::ToUtf16(store.GetString(kAnswerKey, ""));
    const std::string text = store.GetString(kGuessesKey, "");
    if (text.empty()) return saved;
    // With exceptions off, broken JSON gives a discarded value, which the is_array test below
    // turns away.
    const auto parsed = nlohmann::json::parse(text, nullptr, false);
    if (!parsed.is_array()) {
        platform::Log::Warning("saved guesses are not a list; starting the level afresh");
        return saved;
    }
    for (const auto& item : parsed) {
        if (!item.is_string()) {
            platform::Log::Warning("saved guesses are not a list of words; starting the level afresh");
            // One entry of the wrong type discards the rows already read too, whereas a wrong word
            // below loses just itself and later rows move up.
            saved.guesses.clear();
            return saved;
        }
        std::u16string guess = platform::Utf::ToUtf16(item.get<std::string>());
        if (!IsWord(guess)) {
            platform::Log::Warning("saved guess \"" + item.get<std::string>() + "\" is not a five-letter word; dropped");
            continue;
        }
        saved.guesses.push_back(std::move(guess));
    }
    return saved;
}

void SavedGuesses::Write(platform::PreferenceStore& store, const std::vector<std::u16string>& guesses, int32_t counter,
                         const std::u16string& answer) {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& g : guesses) list.push_back(platform::Utf::ToUtf8(g));
    // No indent and no ASCII escaping: two rows are stored as ["crane","slate"], and an empty list
    // as [].
    store.SetString(kGuessesKey, list.dump(-1, ' ', false));
    store.SetInt(kCounterKey, counter);
    store.SetString(kAnswerKey, guesses.empty() ? std::string() : platform::Utf::ToUtf8(answer));
    store.Save();
}

}  // namespace Scripts::Manager
