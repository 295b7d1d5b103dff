#pragma once
#include <string>
#include <unordered_set>
#include <vector>

#include "core/PackedWordSet.h"
#include "core/WordData.h"
#include "platform/Routine.h"
#include "platform/SingletonBehaviour.h"

namespace Scripts::Manager {

// The words of the current language: the accepted words every guess is
// looked up in, the ordered level words, the level counter, and the accepted
// words of a challenge's language.
class DictionaryManager : public platform::SingletonBehaviour<DictionaryManager> {
public:
    static constexpr const char* kActiveWordIndexKey = "ActiveWordIndex";
    static constexpr int kWordLength = 5;
    // The highest level counter kept: far past every shipped list (they
    // repeat from the top), low enough that the level number never overflows.
    static constexpr int32_t kMaxLevelCounter = 9'999'999;

    bool isWordListReady = false;
    // The accepted words of the current language (packed; duplicates dropped).
    Util::PackedWordSet allWords;
    std::vector<std::u16string> allWordsForChallange;
    std::vector<WordData> wordDataList;
    const WordData* activeWordData = nullptr;
    std::u16string currentWord;

    // The loading sequence of the current language (spread over frames).
    platform::Routine LoadWordLists();
    void LoadAllWordList();
    // The accepted words from a list text (commas and line breaks), upper-cased
    // with the language's culture; replaces allWords.
    void SetAllWords(const std::string& listText, const std::string& language);
    // Points activeWordData at the current language's level words, reading
    // them first if this language was not played yet in this run.
    void GetWordData();
    bool LookUpAllWords(const std::u16string& word) const;
    platform::Routine LoadAllWordListForChallenge(std::string language);
    bool LookUpAllWordsForFriendChallange(const std::u16string& word) const;
    std::u16string GetWord();
    std::u16string GetCurrentWord() const;
    int ActiveWordCount() const { return _activeWordCount; }
    // The player's level counter, 0 while there is no dictionary.
    static int32_t CurrentLevelCounter() { return instance ? instance->ActiveWordCount() : 0; }
    void IncreaseLevel();
    // Whether the loading sequence started at game start has finished.
    bool loadingDone() const { return loadingDone_; }

    // The resource path of a language's accepted words.
    static std::string WordListPath(const std::string& language);

    void Start() override;

protected:
    void OnAwake() override;

private:
    std::u16string LevelWordAt(int index) const;
    // "ActiveWordIndex", brought into 0..kMaxLevelCounter (and stored so) when
    // the store holds anything else.
    static int32_t ReadLevelCounter();
    int _activeWordCount = 0;
    std::unordered_set<std::u16string> challengeSet_;
    bool loadingDone_ = false;
    platform::RoutineHandle loading_;
};

}  // namespace Scripts::Manager
