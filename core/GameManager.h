#pragma once
#include <array>
#include <chrono>
#include <string>
#include <vector>

#include "core/HardModeRule.h"
#include "core/SavedGuesses.h"
#include "core/TileStatus.h"
#include "platform/Routine.h"
#include "platform/SingletonBehaviour.h"

namespace platform {
class Element;
}

namespace Scripts::Controller {
class Tile;
class SubmitNotificationCheck;
}  // namespace Scripts::Controller

namespace Scripts::Manager {

// The level in play: the grid rows, the letters typed into the current row,
// the accepted guesses and the hidden word. Key presses arrive here; enter
// checks, scores, saves and decides win, next row or loss.
class GameManager : public platform::SingletonBehaviour<GameManager> {
public:
    static constexpr const char* kGuessesKey = SavedGuesses::kGuessesKey;
    static constexpr int kRows = 6;
    static constexpr int kColumns = 5;
    using Row = std::vector<Controller::Tile*>;

    std::vector<Row> words;
    int currentRow = 0;  // index in words of currentWord
    Controller::Tile* currentTile = nullptr;
    std::u16string collectedWord;
    std::vector<std::u16string> guesses;
    std::u16string answer = u"BRAVE";
    // Columns whose letter the bulb has revealed in this level, in the order revealed.
    std::vector<int> revealedColumns;
    PuzzleType puzzleType = PuzzleType::Regular;
    Controller::SubmitNotificationCheck* submitNotificationCheck = nullptr;
    bool isTestNextTutorial = false;
    bool isTutorial = false;
    int32_t _adWaitingTime = 60;
    bool _isShowAdFirst = false;
    std::chrono::system_clock::time_point _finishTimeAndShowAd{};

    // The row being typed (empty when no grid is built).
    Row* currentWord();

    // Keyboard entry points.
    void OnClickForType(char16_t c);
    void OnClickForDelete();
    void OnClickForClear();
    void OnClickForEnter();

    // Level steps.
    void ShiftCurrentTile();
    void ValidateCollectedString();
    bool CheckWin();
    void ShiftNextGuess();
    void SetHint(const std::u16string& word);
    void AnimateCurrentGuess(float initialDelay);
    void SaveGuessesWord();
    void GetGuessesWord();
    void LoadGuessesWords();
    void ClearGuesses();
    // Empties the guesses and the saved level whatever is being played (a
    // change of language: the saved level belongs to the old word).
    void ForgetSavedGuesses();
    void WarnForShortAnswer();
    void WarnForNotMeaningWord(const std::string& warningText, bool isNoShowMessage);
    void WarnForSameAnswer(const std::u16string& guessWord);
    // A guess that breaks hard mode: the banner says which rule, the row shakes.
    void WarnForHardMode(const std::string& warningText);
    static constexpr float kHardModeWarnSeconds = 1.5f;
    // The accepted rows with their letters and statuses, oldest first.
    std::vector<HardModeRule::ScoredRow> ScoredRows() const;

    // Ends the tutorial level: it counts as won and the level counter moves to 1.
    void TutorialFinish();

    // Starting and restarting levels (GameManagerFlows.cpp). Every button
    // that starts the next level calls NextWord; only one start runs at a time.
    void NextWord();
    void StartGame();
    void StartGame(const std::u16string& answerParam, bool isTutorial);
    platform::Routine StartGameCoroutine(std::u16string answerParam);
    platform::Routine StartTutorial(std::u16string answerParam);
    void InitGamePlayElements();
    void ShowBoosterButtons(float delay);
    void HideBoosterButtons();
    void RetryGame();
    // A regular level on the game page starts again at the same counter, from
    // an empty grid with fresh keys (after a change of language its word and
    // keyboard are the new language's).
    void RestartLevelInPlay();
    void StartGameForChallengeFriend(const std::u16string& answerParam, PuzzleType type, const std::string& language);
    // Friend-mode endings.
    void OpenWinPassToFriendPage();
    void OpenLosePassToFriend();
    void OpenExitPopup();
    // whichPage: "Main" or "GamePlay", where back from the statistics returns.
    void OpenStatisticPage(const std::string& whichPage);
    // Interstitial pacing between levels.
    void SetFinishTime(int32_t addTime);
    bool CheckAdTime() const;
    // Level events; `level` is the number the event carries.
    void AnalyticsReach(int32_t level);
    void AnalyticsWinGame(int32_t level);
    void AnalyticsFailGame(int32_t level);
    void AnalyticsAgainRewardedGame(int32_t level);
    void AnalyticsExitGame(int32_t level);
    void AnalyticsBoosterShowLetter(int32_t level);
    void AnalyticsBoosterEraseLetter(int32_t level);
    void AnalyticsBoosterLineErase(int32_t level);

    // Booster queries.
    bool IsBulbBoosterUsable() const;
    int GetRevealedTile() const;
    bool IsBrushBoosterUsable() const { return !guesses.empty(); }
    Row* GetPreGuessTiles();
    std::vector<Controller::Tile*> GetAnimateDeletedLastGuess(platform::Element& parent);
    void UpdateKeyboardAfterDeletedGuess();

    // Prepares a level: grid, cursor on row 0, keyboard shown and reset,
    // saved guesses replayed when asked, first row in focus. Every level but
    // the tutorial's leaves the tutorial mode.
    void PrepareLevel(PuzzleType type, const std::u16string& word, bool replaySavedGuesses, bool tutorial = false);
    // Puts the cursor on the first tile of `row`.
    void MoveCursorToRow(int row);

    // The two-pass scoring of a guess against a word: exact matches first,
    // then letters present elsewhere, each letter of the word used once.
    static std::array<TileStatus, kColumns> Score(const std::u16string& guess, const std::u16string& word);

private:
    // The first steps every start shares: mode, word, the grid and the cursor on row 0.
    void BuildLevel(PuzzleType type, const std::u16string& word, bool tutorial);
    // Empties the typed row and the guesses and resets the submit indicator.
    void ResetEntry();
    // Reads the saved guesses of a regular level. Rows of another level, or
    // without the word they were typed on, are dropped; rows of this level
    // keep their word as the level's answer; a list that already decides the
    // level (closed during its ending) is dropped.
    void ReadSavedGuesses();
    // Stores the rows with the counter and the word of the level in play.
    void WriteSavedGuesses(const std::vector<std::u16string>& list);
    void RunFlow(platform::Routine routine);
    platform::Routine RetryGameCoroutine();
    platform::Routine ChallengeFriendCoroutine(std::u16string answerParam, PuzzleType type, std::string language);
    platform::Routine OpenWinPassToFriendCoroutine();
    platform::Routine OpenLosePassToFriendCoroutine();

    platform::RoutineHandle flow_;
    std::vector<int> CandidateColumns(bool* anyAccepted) const;
    void ScoreCurrentRow(const std::u16string& against);
    int CurrentTileColumn() const;
    // Takes the bulb-revealed letters at the cursor into the word and moves past them.
    void TakeRevealedLetters();
};

}  // namespace Scripts::Manager
