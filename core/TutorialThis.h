#pragma once
#include <array>
#include <functional>
#include <string>

#include "platform/Behaviour.h"
#include "platform/Math.h"
#include "platform/tween/Sequence.h"

namespace platform {
class Element;
class Text;
}  // namespace platform

namespace Scripts::Controller {

// The spotlight overlay that introduces one button at a time: a pulsing copy
// of the button (named "Temp") sits on a dark overlay at the button's screen
// position with an explanation, and a pointing hand keeps moving to it.
// Pressing the copy closes the overlay and runs the caller's action. The copy
// follows its button while it shows: when the screen's layout moves the
// button (a banner taking its strip), the copy, the explanation and the hand
// move with it.
class TutorialThis : public platform::Behaviour {
public:
    static constexpr const char* kCopyName = "Temp";
    static constexpr platform::Vector2 kPointerRest{-238, 322};
    static constexpr float kPulseScale = 1.1f;
    static constexpr float kPulseSeconds = 0.5f;

    platform::Element* tutorialPanel = nullptr;        // the overlay, hidden while unused
    platform::Text* tutorialText = nullptr;            // the explanation
    platform::Element* pointer = nullptr;              // the pointing hand
    platform::Element* textBGRectTransform = nullptr;  // the explanation's backdrop
    platform::Sequence _sequencePointer;               // the pointer's running loop

    // Shows the overlay for `objectToMakeTutorial` with `tuttoText`; pressing
    // the copy runs CloseTutorialPanel() and then `action` (when given).
    void Show(platform::Element& objectToMakeTutorial, const std::string& tuttoText, std::function<void()> action);
    // Stops the pointer's animations, brings it to the front and loops it
    // towards `toMove`: wait, move, wait, press, wait.
    void AnimatePointer(platform::Element& toMove);
    // Removes the copy, parks the pointer and hides the overlay.
    void CloseTutorialPanel();

    void Update() override;

    bool isOpen() const;
    // The copy on the overlay, or null.
    platform::Element* copy() const { return copy_; }

private:
    // Puts the copy over the button, at the button's size on screen, pulsing,
    // with the explanation and the hand beside it.
    void Place();
    void PlaceExplanation(const platform::Element& target);
    platform::Element* copy_ = nullptr;
    platform::Element* target_ = nullptr;
    std::array<platform::Vector2, 4> placedOver_{};  // the button's corners on screen when placed
};

}  // namespace Scripts::Controller
