#include "core/KeyboardManager.h"

#include <algorithm>

#include "core/GameManager.h"
#include "core/Languages.h"
#include "core/SubmitNotificationCheck.h"
#include "platform/Element.h"
#include "platform/Random.h"

namespace Scripts::Manager {

using Key::KeyboardButton;
using Key::KeyFunction;

void KeyboardManager::Activate(int index) {
    keyboardIndex = index;
    for (size_t i = 0; i < keyboards.size(); ++i)
        if (keyboards[i]) keyboards[i]->SetActive(static_cast<int>(i) == index);
    keys.clear();
    keyboardContainer = nullptr;
    if (index < 0 || index >= static_cast<int>(keyboards.size()) || !keyboards[index]) return;
    keyboards[index]->GetComponentsInChildren<KeyboardButton>(keys, true);
    if (!keys.empty() && keys.front()->element().parent())
        keyboardContainer = keys.front()->element().parent()->parent();
}

void KeyboardManager::SetKeyboard() {
    int index = Util::Languages::IndexOf(Util::Languages::Current());
    if (index == keyboardIndex) return;
    Activate(index);
    for (auto* key : keys)
        if (key->keyFunction == KeyFunction::Enter) {
            if (auto* check = key->element().GetComponent<Controller::SubmitNotificationCheck>())
                if (GameManager::instance) GameManager::instance->submitNotificationCheck = check;
            break;
        }
    for (auto* key : keys) key->Init();
}

void KeyboardManager::Show() {
    SetKeyboard();
    if (keyboardContainer) keyboardContainer->SetActive(true);
}

void KeyboardManager::ShowAndReset() {
    Show();
    ResetKeyBoard();
}

void KeyboardManager::Show(const std::string& lang) {
    auto* gm = GameManager::instance;
    if (!gm || gm->puzzleType != PuzzleType::ChallengeAFriend) {
        Show();
        return;
    }
    Activate(Util::Languages::IndexOf(lang));
    if (keyboardContainer) keyboardContainer->SetActive(true);
}

void KeyboardManager::Hide() {
    if (keyboardContainer) keyboardContainer->SetActive(false);
}

void KeyboardManager::ResetKeyBoard() {
    for (auto* key : keys) key->Reset();
}

KeyboardButton* KeyboardManager::GetKeyButton(char16_t findChar) const {
    for (auto* key : keys)
        if (key->_char == findChar) return key;
    return nullptr;
}

void KeyboardManager::UpdateKey(char16_t c, TileStatus status) {
    if (auto* key = GetKeyButton(c)) key->ChangeStatus(status);
}

bool KeyboardManager::IsErased(const KeyboardButton* key) const {
    return std::find(erasedKeys.begin(), erasedKeys.end(), key) != erasedKeys.end();
}

void KeyboardManager::UpdateKeyAfterDeletedGuess(char16_t c, TileStatus status, bool exact) {
    auto* key = GetKeyButton(c);
    if (key && !IsErased(key)) key->ChangeStatus(status, exact);
}

void KeyboardManager::ResetAfterDeletedGuess(char16_t c) {
    auto* key = GetKeyButton(c);
    if (key && !IsErased(key)) key->Reset();
}

std::vector<KeyboardButton*> KeyboardManager::ErasableKeys() const {
    std::vector<KeyboardButton*> out;
    auto* gm = GameManager::instance;
    std::u16string answer = gm ? gm->answer : std::u16string();
    for (auto* key : keys)
        if (key->keyFunction == KeyFunction::Type && key->status == TileStatus::NotPlayed &&
            answer.find(key->_char) == std::u16string::npos)
            out.push_back(key);
    return out;
}

bool KeyboardManager::IsEraserBoosterUsable() const { return !ErasableKeys().empty(); }

KeyboardButton* KeyboardManager::GetErasedKey() {
    auto candidates = ErasableKeys();
    if (candidates.empty()) return nullptr;
    return candidates[platform::Random::Shared().Range(0, static_cast<int>(candidates.size()))];
}

void KeyboardManager::ShowWordKeyButton(const std::u16string& word) {
    for (auto* key : keys) {
        bool inWord = key->_char != 0 && key->keyFunction == KeyFunction::Type &&
                      word.find(key->_char) != std::u16string::npos;
        key->ChangeStatus(inWord ? TileStatus::PlayingWithoutLetter : TileStatus::NotPlayed);
    }
}

void KeyboardManager::ShowEnter() {
    for (auto* key : keys)
        if (key->keyFunction == KeyFunction::Enter) {
            key->ChangeStatus(TileStatus::PlayingWithoutLetter);
            return;
        }
}

}  // namespace Scripts::Manager
