/*
 * Loads the accepted words and the level words of the current language and turns a saved level
 * counter into the word to play. OnAwake prepares the records, then the routine begun in Start
 * fills the accepted set and picks the active record over the following frames. Look-ups fail
 * until the set is in place, and level words come back empty until a record is active. A friend
 * challenge keeps its own list and set, so its language can differ from the one being played.
 */
#include "core/DictionaryManager.h"

#include <algorithm>

#include "core/Languages.h"
#include "core/WordList.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/Resources.h"
#include "platform/Utf.h"

namespace Scripts::Manager {
namespace {
constexpr std::u16string_view kListSeparators = u",\n\r";

std::vector<std::u16string> SplitList(const std::string& text) {
    return Util::WordList::Split(platform::Utf::ToUtf16(text), kListSeparators);
}
}  // namespace

// For "en" and a word length of 5 this gives Data/en/all_wordlist_5, without a file ending.
std::string DictionaryManager::WordListPath(const std::string& language) {
    return "Data/" + language + "/all_wordlist_" + std::to_string(kWordLength);
}

void DictionaryManager::OnAwake() {
    _activeWordCount = ReadLevelCounter();
    isWordListReady = false;
    wordDataList.clear();
    // Only the current language's level words are read at start; another
    // language's are read when it is chosen.
    std::string current = Util::Languages::Current();
    for (auto code : Util::Languages::kCodes) {
        WordData record;
        record.languageKey = std::string(code);
        wordDataList.push_back(code == current ? WordData::Load(record.languageKey) : std::move(record));
    }
}

void DictionaryManager::Start() { loading_ = StartRoutine(LoadWordLists()); }

// Waiting a frame before each step keeps the two loads out of the same frame. loadingDone_ says
// that both steps have run, not that they succeeded; isWordListReady tells whether a list was
// installed.
platform::Routine DictionaryManager::LoadWordLists() {
    co_await platform::NextFrame();
    LoadAllWordList();
    co_await platform::NextFrame();
    GetWordData();
    _activeWordCount = ReadLevelCounter();
    loadingDone_ = true;
}

// A failed read returns before anything is replaced, so the previous set and its ready flag stay
// as they were.
void DictionaryManager::LoadAllWordList() {
    std::string language = Util::Languages::Current();
    auto result = platform::Resources::LoadText(WordListPath(language));
    if (!result) {
        platform::Log::Error(result.error);
        return;
    }
    SetAllWords(result.text, language);
}

void DictionaryManager::SetAllWords(const std::string& listText, const std::string& language) {
    auto words = SplitList(listText);
    // Case rules depend on the language (Turkish i becomes a dotted capital), so the culture must
    // match the list. Look-ups do not change case and expect words already in upper case.
    Util::WordList::ToUpper(words, Util::Languages::CultureOf(language));
    Util::PackedWordSet set;
    set.Reserve(words.size());
    for (auto& w : words) set.Insert(w);  // the set itself drops the duplicates
    allWords = std::move(set);
    isWordListReady = true;
}

// activeWordData points into wordDataList, so adding or removing records would invalidate it. A
// record loaded late is assigned in place, which keeps its address, and an unknown language leaves
// the pointer null.
void DictionaryManager::GetWordData() {
    std::string language = Util::Languages::Current();
    activeWordData = nullptr;
    for (auto& record : wordDataList)
        if (record.languageKey == language) {
            if (!record.loaded) record = WordData::Load(language);
            activeWordData = &record;
            break;
        }
}

bool DictionaryManager::LookUpAllWords(const std::u16string& word) const {
    return isWordListReady && allWords.Contains(word);
}

// The language is taken by value because the coroutine still needs it after being suspended, when
// a caller's string could be gone. On failure the earlier challenge words remain.
platform::Routine DictionaryManager::LoadAllWordListForChallenge(std::string language) {
    auto request = platform::Resources::LoadTextAsync(WordListPath(language));
    // The lambda holds a plain pointer; request, kept in the coroutine's frame, keeps the object
    // alive during the wait.
    const platform::ResourceRequest* pending = request.get();
    co_await platform::WaitUntil([pending] { return pending->isDone; });
    if (!request->ok) {
        platform::Log::Error(request->error);
        co_return;
    }
    auto words = SplitList(request->text);
    Util::WordList::ToUpper(words, Util::Languages::CultureOf(language));
    allWordsForChallange = std::move(words);
    // Built from the member, since words has been moved from by now.
    challengeSet_ = std::unordered_set<std::u16string>(allWordsForChallange.begin(), allWordsForChallange.end());
}

bool DictionaryManager::LookUpAllWordsForFriendChallange(const std::u16string& word) const {
    return challengeSet_.count(word) > 0;
}

// With 500 level words, index 502 gives the word at 2. A negative index or missing data gives an
// empty string, which GetWord reports as an error.
std::u16string DictionaryManager::LevelWordAt(int index) const {
    if (!activeWordData || activeWordData->data.empty() || index < 0) return {};
    // Past the last level word the list starts again from the top, so a
    // player who finished every level keeps playing.
    return activeWordData->data[static_cast<size_t>(index) % activeWordData->data.size()];
}

std::u16string DictionaryManager::GetWord() {
    currentWord = LevelWordAt(_activeWordCount);
    if (currentWord.empty()) platform::Log::Error("no level word for level " + std::to_string(_activeWordCount));
    return currentWord;
}

// Unlike GetWord, this neither updates currentWord nor logs when there is no word.
std::u16string DictionaryManager::GetCurrentWord() const { return LevelWordAt(_activeWordCount); }

int32_t DictionaryManager::ReadLevelCounter() {
    auto& prefs = platform::PreferenceStore::Current();
    const int32_t stored = prefs.GetInt(kActiveWordIndexKey, 0);
    const int32_t counter = std::clamp(stored, 0, kMaxLevelCounter);
    if (counter != stored) {
        // Only a damaged or edited store holds such a value; play on from the nearest level.
        platform::Log::Warning("stored level counter " + std::to_string(stored) + " is out of range; using " +
                               std::to_string(counter));
        // Writing the clamped value back, for example 0 for a stored -3, keeps the warning from
        // returning at the next read.
        prefs.SetInt(kActiveWordIndexKey, counter);
        prefs.Save();
    }
    return counter;
}

// At the maximum the counter stays put, so it cannot leave the range that ReadLevelCounter
// accepts. currentWord keeps the old word until GetWord is called.
void DictionaryManager::IncreaseLevel() {
    if (_activeWordCount < kMaxLevelCounter) ++_activeWordCount;
    auto& prefs = platform::PreferenceStore::Current();
    prefs.SetInt(kActiveWordIndexKey, _activeWordCount);
    prefs.Save();
}

}  // namespace Scripts::Manager
