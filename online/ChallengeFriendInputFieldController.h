#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Math.h"
#include "platform/tween/Sequence.h"
#include "platform/services/ShareSheet.h"

namespace platform {
class Button;
class Element;
class Text;
}  // namespace platform

namespace Scripts::Controller {

// The word entry of the friend-word popup: the typed word with its caret
// and placeholder, the status line under it and the actions (the three
// share buttons of a challenge, or the play button of a pass). The word is
// checked after every change; only a checked word can be played or shared.
class ChallengeFriendInputFieldController : public platform::Behaviour {
public:
    platform::Text* warningText = nullptr;
    platform::Text* InputText = nullptr;
    platform::Element* Cursor = nullptr;
    platform::Element* PlaceHolder = nullptr;
    std::u16string validatedWord;
    platform::Element* shareContainer = nullptr;
    platform::Button* playForPassToFriendButton = nullptr;
    platform::Button* OtherShareButton = nullptr;
    platform::Button* WhatsappShareButton = nullptr;
    platform::Button* TwitterShareButton = nullptr;
    std::string sharedApp;
    platform::Sequence cursorSequence;
    // The word drawn one letter per slot (slots `slotStep` apart, centred),
    // the caret under the slot of the next letter.
    std::vector<platform::Text*> letterSlots;
    float slotStep = 150;

    // The word as typed (at most five characters) and the status line's key
    // ("ready", "too_short", ...; empty for none).
    const std::u16string& typed() const { return typed_; }
    void SetTyped(std::u16string word);
    const std::string& warningKey() const { return warningKey_; }

    void OnValueChanged();
    void ValidateInput(const std::u16string& queryText);
    void WarnInvalid(const std::string& key, platform::Color colour);
    void UpdateSubmitValid(const std::string& key, platform::Color colour);
    void InitButton();
    void HideButtons();
    void ShowButtons();
    void PassToaFriend();
    void ShareLink(const std::string& package);
    void ShareCallback(platform::ShareResult result, const std::string& shareTarget);
    void MakeEmpty();
    void AnimateCursor();
    void StopAnimatingCursor();

    // Wires the buttons once the builder has set the fields.
    void Setup();

private:
    void SetButtons(bool interactable);
    void Warn(const std::string& key, platform::Color colour);

    std::u16string typed_;
    std::string warningKey_;
    bool sharing_ = false;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace Scripts::Controller
