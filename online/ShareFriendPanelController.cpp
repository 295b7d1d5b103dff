#include "online/ShareFriendPanelController.h"

#include "core/KeyboardButton.h"
#include "core/Languages.h"
#include "core/ThemeKeyboardController.h"
#include "economy/AdsManager.h"
#include "services/AnalyticsService.h"
#include "online/ChallengeFriendInputFieldController.h"
#include "services/Events.h"
#include "platform/Element.h"
#include "platform/ui/Text.h"
#include "ui/pelmoui/PelmoUIManager.h"

namespace Scripts::Controller {

namespace {
void Send(const char* event) {
    if (auto* analytics = Service::AnalyticsService::instance) analytics->SendAnalyticsEvent(event);
}
}  // namespace

void ShareFriendPanelController::OpenForChallenge() {
    Send(Service::Events::kChallengeAFriendClicked);
    Open(PuzzleType::ChallengeAFriend);
}

void ShareFriendPanelController::OpenForPass() {
    Send(Service::Events::kPassToAFriendMainClicked);
    Open(PuzzleType::PassToAFriend);
}

void ShareFriendPanelController::Open(PuzzleType type) {
    PelmoUI::PelmoUIManager::Open(kPopupId, PelmoUI::UIType::Popup);
    puzzleType = type;
    if (infoText)
        infoText->text = Util::Languages::Text(type == PuzzleType::ChallengeAFriend ? "challenge_a_friend_info"
                                                                                   : "pass_to_friend_info");
    if (inputField) {
        inputField->MakeEmpty();
        inputField->OnValueChanged();
        inputField->InitButton();
    }
    ShowKeyboard();
}

void ShareFriendPanelController::ShowKeyboard() {
    const int current = Util::Languages::IndexOf(Util::Languages::Current());
    for (size_t i = 0; i < Keyboards.size(); ++i) {
        if (!Keyboards[i]) continue;
        Keyboards[i]->SetActive(static_cast<int>(i) == current);
        if (static_cast<int>(i) != current) continue;
        std::vector<Key::KeyboardButton*> keys;
        Keyboards[i]->GetComponentsInChildren(keys);
        for (auto* key : keys) {
            if (key->keyFunction != Key::KeyFunction::TypeForChallenge &&
                key->keyFunction != Key::KeyFunction::DeleteForChallenge)
                continue;
            if (auto* look = key->element().GetComponent<ThemeKeyboardController>()) look->UpdateColor();
        }
    }
}

void ShareFriendPanelController::OnclickForType(char16_t c) {
    if (!inputField || inputField->typed().size() >= 5) return;
    inputField->SetTyped(inputField->typed() + c);
    inputField->OnValueChanged();
}

void ShareFriendPanelController::DeleteForChallenge() {
    if (!inputField || inputField->typed().empty()) return;
    auto typed = inputField->typed();
    typed.pop_back();
    inputField->SetTyped(typed);
    inputField->OnValueChanged();
}

void ShareFriendPanelController::ClosePanel() {
    if (puzzleType != PuzzleType::ChallengeAFriend) return;
    if (auto* ads = Manager::AdsManager::instance) ads->ShowInterstitial();
}

}  // namespace Scripts::Controller
