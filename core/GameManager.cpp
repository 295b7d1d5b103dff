#include "core/GameManager.h"

#include <algorithm>

#include "core/AccessibilityLabeler.h"
#include "core/DictionaryManager.h"
#include "core/GridManager.h"
#include "core/KeyboardManager.h"
#include "core/Languages.h"
#include "core/LevelEndManager.h"
#include "core/LevelEvents.h"
#include "core/SavedGuesses.h"
#include "core/SubmitNotificationCheck.h"
#include "core/Tile.h"
#include "core/TutorialManager.h"
#include "core/WarningManager.h"
#include "core/GamePlayPanel.h"
#include "platform/Element.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/Random.h"
#include "platform/Utf.h"
#include "platform/services/Announcer.h"
#include "ui/PlayerOptions.h"

namespace Scripts::Manager {

using Controller::Tile;

GameManager::Row* GameManager::currentWord() {
    if (currentRow < 0 || currentRow >= static_cast<int>(words.size())) return nullptr;
    return &words[currentRow];
}

int GameManager::CurrentTileColumn() const {
    if (!currentTile || currentRow < 0 || currentRow >= static_cast<int>(words.size())) return -1;
    auto& row = words[currentRow];
    auto it = std::find(row.begin(), row.end(), currentTile);
    return it == row.end() ? -1 : static_cast<int>(it - row.begin());
}

void GameManager::MoveCursorToRow(int row) {
    currentRow = row;
    Row* r = currentWord();
    currentTile = r && !r->empty() ? r->front() : nullptr;
}

// ---------------------------------------------------------------- typing

// Columns the bulb revealed keep their letter: typing fills the other columns
// and takes each revealed letter into the word as the cursor passes it.
void GameManager::OnClickForType(char16_t c) {
    if (!currentTile || currentTile->status != TileStatus::PlayingWithoutLetter) return;
    TakeRevealedLetters();
    if (currentTile->status == TileStatus::PlayingWithoutLetter) {
        currentTile->ChangeStatus(TileStatus::PlayingWithLetter, 0, c);
        collectedWord.push_back(c);
        ShiftCurrentTile();
        TakeRevealedLetters();
    }
    ValidateCollectedString();
}

void GameManager::TakeRevealedLetters() {
    while (currentTile && currentTile->status == TileStatus::PlayingWithoutLetter && currentTile->IsHintUsed()) {
        const int col = CurrentTileColumn();
        if (col < 0 || col >= static_cast<int>(answer.size())) return;
        currentTile->ChangeStatus(TileStatus::PlayingWithLetter, 0, answer[col]);
        collectedWord.push_back(answer[col]);
        ShiftCurrentTile();
        if (CurrentTileColumn() == col) return;  // the row's last tile
    }
}

void GameManager::ShiftCurrentTile() {
    int col = CurrentTileColumn();
    Row* row = currentWord();
    if (col < 0 || !row) return;
    if (col + 1 < static_cast<int>(row->size())) currentTile = (*row)[col + 1];
}

// Delete takes back the last typed letter, with the revealed letters taken
// in after it and just before it, so the cursor rests where typing goes on.
void GameManager::OnClickForDelete() {
    Row* row = currentWord();
    if (!currentTile || !row) return;
    const int col = CurrentTileColumn();
    int last = currentTile->status == TileStatus::PlayingWithLetter ? col : col - 1;
    auto giveBack = [&](int at) {
        (*row)[at]->ChangeStatus(TileStatus::PlayingWithoutLetter, 0, 0);
        if (!collectedWord.empty()) collectedWord.pop_back();
        currentTile = (*row)[at];
    };
    auto takenRevealed = [&](int at) {
        return at >= 0 && (*row)[at]->IsHintUsed() && (*row)[at]->status == TileStatus::PlayingWithLetter;
    };
    for (; takenRevealed(last); --last) giveBack(last);
    if (last >= 0) {
        giveBack(last);
        for (--last; takenRevealed(last); --last) giveBack(last);
    }
    if (submitNotificationCheck) submitNotificationCheck->ResetText();
}

void GameManager::OnClickForClear() {
    collectedWord.clear();
    if (Row* row = currentWord())
        for (auto* tile : *row) tile->ChangeStatus(TileStatus::PlayingWithoutLetter, 0, 0);
    MoveCursorToRow(currentRow);
    if (submitNotificationCheck) submitNotificationCheck->ResetText();
}

void GameManager::ValidateCollectedString() {
    if (!submitNotificationCheck) return;
    Row* row = currentWord();
    if (!row || collectedWord.size() < row->size()) {
        submitNotificationCheck->ResetText();
        return;
    }
    auto* dict = DictionaryManager::instance;
    bool valid = dict && (puzzleType == PuzzleType::ChallengeAFriend ? dict->LookUpAllWordsForFriendChallange(collectedWord)
                                                                     : dict->LookUpAllWords(collectedWord));
    submitNotificationCheck->UpdateForLastStep(valid);
}

// ----------------------------------------------------------------- enter

std::array<TileStatus, GameManager::kColumns> GameManager::Score(const std::u16string& guess, const std::u16string& word) {
    std::array<TileStatus, kColumns> result;
    result.fill(TileStatus::NotFound);
    std::u16string pool = word;
    for (int col = 0; col < kColumns && col < static_cast<int>(guess.size()); ++col) {
        if (col < static_cast<int>(word.size()) && guess[col] == word[col]) {
            result[col] = TileStatus::FoundRightPosition;
            pool.erase(pool.find(guess[col]), 1);
        }
    }
    for (int col = 0; col < kColumns && col < static_cast<int>(guess.size()); ++col) {
        if (result[col] == TileStatus::FoundRightPosition) continue;
        size_t at = pool.find(guess[col]);
        if (at != std::u16string::npos) {
            result[col] = TileStatus::FoundWrongPosition;
            pool.erase(at, 1);
        }
    }
    return result;
}

void GameManager::ScoreCurrentRow(const std::u16string& against) {
    Row* row = currentWord();
    if (!row) return;
    std::u16string typed;
    for (auto* tile : *row) typed.push_back(tile->char_);
    auto result = Score(typed, against);
    for (int col = 0; col < static_cast<int>(row->size()) && col < kColumns; ++col)
        (*row)[col]->ChangeStatus(result[col], col * 0.2f, (*row)[col]->char_);
}

void GameManager::OnClickForEnter() {
    Row* row = currentWord();
    if (!row) return;
    if (collectedWord.size() < row->size()) {
        WarnForShortAnswer();
        return;
    }
    std::u16string word = collectedWord;
    auto* dict = DictionaryManager::instance;
    if (puzzleType == PuzzleType::ChallengeAFriend) {
        if (!dict || !dict->LookUpAllWordsForFriendChallange(word)) {
            WarnForNotMeaningWord(Util::Languages::Text("not_a_real_word"), false);
            return;
        }
    } else if (!dict || !dict->LookUpAllWords(word)) {
        WarnForNotMeaningWord(Util::Languages::Text("not_a_real_word"), isTutorial);
        return;
    }
    if (std::find(guesses.begin(), guesses.end(), word) != guesses.end()) {
        WarnForSameAnswer(word);
        return;
    }
    if (!isTutorial && PlayerOptions::HardMode())
        if (auto breach = HardModeRule::Check(ScoredRows(), word)) {
            WarnForHardMode(HardModeRule::Message(*breach));
            return;
        }
    if (isTutorial) {
        auto* tutorial = TutorialManager::instance;
        size_t n = guesses.size();
        std::u16string expected = tutorial && n < 4 ? tutorial->ExpectedWord(static_cast<int>(n)) : std::u16string();
        if (!expected.empty() && word != expected) {
            MoveCursorToRow(static_cast<int>(n));
            collectedWord.clear();
            switch (n) {
            case 0: tutorial->SetTutorialFirstWord(); break;
            case 1: tutorial->SetTutorialSecondWord(); break;
            case 2: tutorial->SetTutorialThirdWord(); break;
            default: tutorial->SetTutorialFourthWord(); break;
            }
            return;
        }
    }
    ScoreCurrentRow(answer);
    if (Row* scored = currentWord())
        platform::Announcer::Current().Announce(
            AccessibilityLabeler::RowSentence(static_cast<int>(guesses.size()), *scored));
    if (isTutorial) {
        collectedWord.clear();
        guesses.push_back(word);
        MoveCursorToRow(static_cast<int>(guesses.size()));
        if (auto* tutorial = TutorialManager::instance)
            tutorial->TutorialStateControl(static_cast<int>(guesses.size()), word);
        return;
    }
    guesses.push_back(word);
    SaveGuessesWord();
    if (submitNotificationCheck) submitNotificationCheck->ResetText();
    if (CheckWin()) {
        if (puzzleType == PuzzleType::Regular) {
            if (auto* end = LevelEndManager::instance) end->LevelEnd(true, false);
        } else {
            OpenWinPassToFriendPage();
            ClearGuesses();
        }
        return;
    }
    ShiftNextGuess();
}

bool GameManager::CheckWin() {
    Row* row = currentWord();
    if (!row || row->empty()) return false;
    return std::all_of(row->begin(), row->end(), [](Tile* t) { return t->status == TileStatus::FoundRightPosition; });
}

void GameManager::ShiftNextGuess() {
    collectedWord.clear();
    if (static_cast<int>(guesses.size()) == kRows) {
        if (puzzleType == PuzzleType::Regular) {
            if (auto* end = LevelEndManager::instance) end->LevelEnd(false, false);
        } else {
            OpenLosePassToFriend();
        }
        ClearGuesses();
        return;
    }
    MoveCursorToRow(static_cast<int>(guesses.size()));
    AnimateCurrentGuess(1);
    LevelEvents::Announce(&LevelEvents::guessMissed);
}

void GameManager::SetHint(const std::u16string& word) { ScoreCurrentRow(word); }

void GameManager::AnimateCurrentGuess(float initialDelay) {
    if (Row* row = currentWord())
        for (size_t col = 0; col < row->size(); ++col) (*row)[col]->AnimateForFocusPlaying(initialDelay + 0.1f * col);
    LevelEvents::Announce(&LevelEvents::rowFocused);
}

// ------------------------------------------------------------ persistence

void GameManager::SaveGuessesWord() {
    // Only a regular level is resumed; a friend's word must not take the
    // place of the saved level.
    if (puzzleType == PuzzleType::Regular) WriteSavedGuesses(guesses);
}

void GameManager::ForgetSavedGuesses() {
    guesses.clear();
    WriteSavedGuesses(guesses);
}

void GameManager::WriteSavedGuesses(const std::vector<std::u16string>& list) {
    SavedGuesses::Write(platform::PreferenceStore::Current(), list, DictionaryManager::CurrentLevelCounter(), answer);
}

void GameManager::GetGuessesWord() { guesses = SavedGuesses::Read(platform::PreferenceStore::Current()).guesses; }

void GameManager::LoadGuessesWords() {
    // The rows are scored against the word they were typed on (ReadSavedGuesses
    // keeps it as the level's word).
    const std::u16string& levelWord = answer;
    for (size_t i = 0; i < guesses.size() && i < words.size(); ++i) {
        MoveCursorToRow(static_cast<int>(i));
        for (char16_t c : guesses[i]) {
            if (!currentTile) break;
            currentTile->ChangeStatus(TileStatus::PlayingWithLetter, 0, c);
            ShiftCurrentTile();
        }
        SetHint(levelWord);
    }
    MoveCursorToRow(static_cast<int>(guesses.size()));
    collectedWord.clear();
}

void GameManager::ClearGuesses() {
    guesses.clear();
    SaveGuessesWord();
}

// ------------------------------------------------------------ rejections

void GameManager::WarnForShortAnswer() {
    if (auto* banner = WarningManager::instance) banner->Warn(Util::Languages::Text("too_short"), 0.5f);
    Row* row = currentWord();
    if (!row) return;
    int k = 0;
    for (auto* tile : *row)
        if (tile->status == TileStatus::PlayingWithoutLetter) tile->WarnForShortAnswer(0.15f * k++);
}

void GameManager::WarnForNotMeaningWord(const std::string& warningText, bool isNoShowMessage) {
    if (!isNoShowMessage)
        if (auto* banner = WarningManager::instance) banner->Warn(warningText, 0.5f);
    if (Row* row = currentWord())
        for (auto* tile : *row) tile->WarnForNotMeaningWord();
}

void GameManager::WarnForHardMode(const std::string& warningText) {
    // Longer than the other refusals: the player reads which letter goes where.
    if (auto* banner = WarningManager::instance) banner->Warn(warningText, kHardModeWarnSeconds);
    if (Row* row = currentWord())
        for (auto* tile : *row) tile->WarnForNotMeaningWord();
}

std::vector<HardModeRule::ScoredRow> GameManager::ScoredRows() const {
    std::vector<HardModeRule::ScoredRow> rows;
    for (size_t r = 0; r < guesses.size() && r < words.size(); ++r) {
        HardModeRule::ScoredRow row;
        for (const auto* tile : words[r]) {
            row.letters.push_back(tile->char_);
            row.statuses.push_back(tile->status);
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

void GameManager::WarnForSameAnswer(const std::u16string& guessWord) {
    if (auto* banner = WarningManager::instance) banner->Warn(Util::Languages::Text("warn_played_that_word"), 0.5f);
    auto it = std::find(guesses.begin(), guesses.end(), guessWord);
    if (it == guesses.end()) return;
    size_t row = static_cast<size_t>(it - guesses.begin());
    if (row < words.size())
        for (auto* tile : words[row]) tile->WarnForNotMeaningWord();
}

void GameManager::TutorialFinish() {
    if (submitNotificationCheck) submitNotificationCheck->ResetText();
    if (auto* end = LevelEndManager::instance) end->LevelEndFinishTutorial();
    ClearGuesses();
    // The level that follows is an ordinary one: keys are no longer dimmed.
    isTutorial = false;
}

// -------------------------------------------------------------- boosters

std::vector<int> GameManager::CandidateColumns(bool* anyAccepted) const {
    const std::vector<int>& revealed = revealedColumns;
    auto isRevealed = [&](int col) { return std::find(revealed.begin(), revealed.end(), col) != revealed.end(); };
    *anyAccepted = !guesses.empty();
    std::vector<int> out;
    for (int col = 0; col < kColumns; ++col) {
        if (isRevealed(col)) continue;
        bool found = false;
        for (size_t r = 0; r < guesses.size() && r < words.size(); ++r)
            if (col < static_cast<int>(words[r].size()) && words[r][col]->status == TileStatus::FoundRightPosition)
                found = true;
        if (!found) out.push_back(col);
    }
    return out;
}

bool GameManager::IsBulbBoosterUsable() const {
    bool any = false;
    return !CandidateColumns(&any).empty();
}

int GameManager::GetRevealedTile() const {
    bool any = false;
    auto candidates = CandidateColumns(&any);
    if (candidates.empty()) return -1;
    return candidates[platform::Random::Shared().Range(0, static_cast<int>(candidates.size()))];
}

GameManager::Row* GameManager::GetPreGuessTiles() {
    if (guesses.empty() || guesses.size() > words.size()) return nullptr;
    return &words[guesses.size() - 1];
}

std::vector<Tile*> GameManager::GetAnimateDeletedLastGuess(platform::Element& parent) {
    std::vector<Tile*> copies;
    Row* row = GetPreGuessTiles();
    if (!row) return copies;
    for (auto* original : *row) {
        auto& e = parent.AddChild("DeletedTile_" + std::to_string(original->charIndexInWord));
        Tile& copy = Tile::Create(e, original->element().size().x);
        e.SetWorldPosition(original->element().position());
        e.localScale = original->element().localScale;
        copy.charIndexInWord = original->charIndexInWord;
        copy.status = original->status;
        copy.char_ = original->char_;
        copy.charText->text = original->charText->text;
        copy.charText->color = original->charText->color;
        copy.background->color = original->background->color;
        copy.filledBackground->color = original->filledBackground->color;
        copy.filledBackground->element().localScale = original->filledBackground->element().localScale;
        copy.borders->color = original->borders->color;
        copy.borders->element().SetActive(original->borders->element().activeSelf());
        copies.push_back(&copy);
    }
    return copies;
}

void GameManager::UpdateKeyboardAfterDeletedGuess() {
    auto* keyboard = KeyboardManager::instance;
    Row* last = GetPreGuessTiles();
    if (!keyboard || !last) return;
    // The letters come from the guess itself: the brush has emptied its tiles by now.
    for (char16_t c : guesses.back()) keyboard->ResetAfterDeletedGuess(c);
    std::vector<Tile*> present, right;
    for (size_t r = 0; r + 1 < guesses.size() && r < words.size(); ++r)
        for (auto* tile : words[r]) {
            if (tile->status == TileStatus::FoundWrongPosition) present.push_back(tile);
            else if (tile->status == TileStatus::FoundRightPosition) right.push_back(tile);
        }
    for (auto* t : present) keyboard->UpdateKeyAfterDeletedGuess(t->char_, TileStatus::FoundWrongPosition, true);
    for (auto* t : right) keyboard->UpdateKeyAfterDeletedGuess(t->char_, TileStatus::FoundRightPosition, true);
}

// ------------------------------------------------------------ level start

void GameManager::PrepareLevel(PuzzleType type, const std::u16string& word, bool replaySavedGuesses, bool tutorial) {
    StopRoutine(flow_);
    BuildLevel(type, word, tutorial);
    ResetEntry();
    if (replaySavedGuesses) ReadSavedGuesses();
    if (auto* keyboard = KeyboardManager::instance) keyboard->ShowAndReset();
    if (replaySavedGuesses) LoadGuessesWords();
    if (!tutorial) ShowBoosterButtons(1);
    AnimateCurrentGuess(0);
}

void GameManager::BuildLevel(PuzzleType type, const std::u16string& word, bool tutorial) {
    if (auto* end = LevelEndManager::instance) end->CancelPending();
    // A tutorial left for another level takes its word-step banner along.
    if (isTutorial && !tutorial)
        if (auto* banner = WarningManager::instance) banner->CloseNotification();
    isTutorial = tutorial;
    puzzleType = type;
    answer = word;
    if (auto* grid = GridManager::instance) grid->LoadGrid();
    MoveCursorToRow(0);
    if (type != PuzzleType::Regular) return;
    if (auto* panel = scene().FindFirst<Controller::GamePlayPanel>()) {
        auto* dict = DictionaryManager::instance;
        panel->SetPanel(tutorial || !dict ? 1 : dict->ActiveWordCount() + 1);
    }
}

void GameManager::ResetEntry() {
    if (submitNotificationCheck) submitNotificationCheck->ResetText();
    collectedWord.clear();
    guesses.clear();
}

void GameManager::ReadSavedGuesses() {
    const SavedGuesses saved = SavedGuesses::Read(platform::PreferenceStore::Current());
    guesses = saved.guesses;
    if (!guesses.empty()) {
        const int32_t level = DictionaryManager::CurrentLevelCounter();
        if (!saved.counter || !SavedGuesses::IsWord(saved.answer)) {
            // Rows kept without their word: the level cannot know what they were scored against.
            platform::Log::Warning("saved guesses do not say their level's word; level " + std::to_string(level + 1) +
                                   " starts afresh");
            guesses.clear();
        } else if (*saved.counter != level) {
            platform::Log::Warning("saved guesses belong to level " + std::to_string(*saved.counter + 1) + ", not " +
                                   std::to_string(level + 1) + "; dropped");
            guesses.clear();
        } else if (saved.answer != answer) {
            // The level words changed since these rows were typed: the level in
            // progress keeps the word it was played with.
            answer = saved.answer;
        }
        if (guesses.empty()) ClearGuesses();
    }
    bool decided = static_cast<int>(guesses.size()) >= kRows ||
                   std::find(guesses.begin(), guesses.end(), answer) != guesses.end();
    if (decided) ClearGuesses();
}

}  // namespace Scripts::Manager
