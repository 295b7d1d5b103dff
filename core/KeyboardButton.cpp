#include "core/KeyboardButton.h"

#include "core/GameManager.h"
#include "core/SubmitButtonController.h"
#include "core/ThemeKeyboardController.h"
#include "platform/Element.h"
#include "ui/ThemeManager.h"

namespace Scripts::Key {

void KeyboardButton::Init() {
    themeKeyboardController = element().GetComponent<Controller::ThemeKeyboardController>();
    if (themeKeyboardController) themeKeyboardController->keyboardButton = this;
    auto* button = element().GetComponent<platform::Button>();
    if (button) {
        button->RemoveAllListeners();
        button->AddListener([this] { Press(); });
    }
    if (auto* image = element().GetComponent<platform::Image>()) bg = image;
    if (auto* label = element().GetComponentInChildren<platform::Text>(true)) {
        if (label->element().name() != "Icon") text = label;
    }
}

void KeyboardButton::Press() {
    switch (keyFunction) {
    case KeyFunction::Type: OnClickForType(); break;
    case KeyFunction::Delete: OnClickForDelete(); break;
    case KeyFunction::Enter: OnClickForEnter(); break;
    case KeyFunction::Clear: OnClickForClear(); break;
    case KeyFunction::TypeForChallenge:
    case KeyFunction::DeleteForChallenge:
        if (onElsewherePress) onElsewherePress(*this);
        break;
    }
}

void KeyboardButton::OnClickForType() {
    auto* gm = Manager::GameManager::instance;
    if (!gm) return;
    if (gm->isTutorial && status == TileStatus::NotPlayed) return;
    gm->OnClickForType(_char);
}

void KeyboardButton::OnClickForDelete() {
    if (auto* gm = Manager::GameManager::instance) gm->OnClickForDelete();
}
void KeyboardButton::OnClickForClear() {
    if (auto* gm = Manager::GameManager::instance) gm->OnClickForClear();
}
void KeyboardButton::OnClickForEnter() {
    if (auto* gm = Manager::GameManager::instance) gm->OnClickForEnter();
}

void KeyboardButton::UpdateColor() {
    if (themeKeyboardController) themeKeyboardController->UpdateColor();
}

void KeyboardButton::ChangeStatus(TileStatus newStatus) {
    if (newStatus != status) {
        if (status == TileStatus::FoundRightPosition) return;
        if (status == TileStatus::FoundWrongPosition && newStatus == TileStatus::NotFound) return;
        status = newStatus;
        UpdateColor();
        return;
    }
    auto* gm = Manager::GameManager::instance;
    if (status == TileStatus::NotPlayed && gm && gm->isTutorial && bg)
        bg->color = Theme::ActiveTheme().keyboardKeyInActiveColor;
}

void KeyboardButton::ChangeStatus(TileStatus newStatus, bool exact) {
    if (!exact) {
        if (newStatus == status) return;
        if (status == TileStatus::FoundRightPosition) return;
        if (status == TileStatus::FoundWrongPosition && newStatus == TileStatus::NotFound) return;
    }
    status = newStatus;
    const auto& t = Theme::ActiveTheme();
    if (bg) {
        if (newStatus == TileStatus::FoundRightPosition) bg->sprite = t.keyboardRightPosition;
        else if (newStatus == TileStatus::FoundWrongPosition) bg->sprite = t.keyboardFoundWrongPosition;
        else if (newStatus == TileStatus::NotFound) bg->sprite = t.keyboardWrong;
    }
    UpdateColor();
}

platform::Graphic* KeyboardButton::Icon() const {
    if (auto* icon = element().Find("Icon")) return icon->GetComponent<platform::Graphic>();
    return nullptr;
}

void KeyboardButton::Reset() {
    const auto& t = Theme::ActiveTheme();
    if (bg) {
        bg->sprite = t.defaultSprite;
        bg->color = platform::Color::White();
    }
    switch (keyFunction) {
    case KeyFunction::Type:
        if (text) text->color = t.keyboardKeyTextDefault;
        break;
    case KeyFunction::Enter:
        if (auto* submit = element().GetComponent<Controller::SubmitButtonController>()) submit->Reset();
        break;
    case KeyFunction::Delete:
    case KeyFunction::Clear:
        if (auto* icon = Icon()) icon->color = t.keyboardKeyTextDefault;
        break;
    default:
        break;
    }
    status = TileStatus::NotPlayed;
}

}  // namespace Scripts::Key
