#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "platform/Math.h"
#include "platform/SingletonBehaviour.h"

namespace platform {
class Button;
class Element;
class Image;
class Text;
}  // namespace platform

namespace Scripts::Theme {
class ThemeImageController;
}

namespace PelmoUI {

// A generic message (OK) or question (yes / no) over everything else. Set
// what it says with the chained setters, then Open():
//
//   GeneralPopUp::instance->SetMessage(text).SetIsConfirm(true)
//       .OnPositiveButtonClicked([] { ... }).Open();
//
// Texts and actions set for one showing are forgotten when it closes, so the
// next caller starts from the defaults (localised OK / Yes / No, no actions).
class GeneralPopUp : public platform::SingletonBehaviour<GeneralPopUp> {
public:
    using Action = std::function<void()>;
    static constexpr float kSlideDistance = 2000;
    static constexpr float kFadeSeconds = 0.2f;
    static constexpr float kSlideSeconds = 0.4f;

    platform::Image* Panel = nullptr;            // full-screen backdrop
    platform::Element* InnerPanel = nullptr;     // the dialog box
    Scripts::Theme::ThemeImageController* _themeImageController = nullptr;  // backdrop colours
    platform::Vector2 firstLocalPosition{0, 0};
    platform::Color TransparentFirstColor{0, 0, 0, 0};
    platform::Element* YesNoPanel = nullptr;
    platform::Text* PopUpText = nullptr;
    platform::Text* OKButtonText = nullptr;
    platform::Text* YesButtonText = nullptr;
    platform::Text* NoButtonText = nullptr;
    platform::Button* OKButton = nullptr;
    platform::Button* YesButton = nullptr;
    platform::Button* NoButton = nullptr;
    platform::Button* CloseButton = nullptr;
    bool IsConfirm = false;
    Action CloseButtonClickAction;
    Action NegativeButtonClickAction;
    Action PositiveButtonClickAction;

    GeneralPopUp& SetMessage(const std::string& message);
    GeneralPopUp& SeTYesButtonText(const std::string& text);
    GeneralPopUp& SeTNoButtonText(const std::string& text);
    GeneralPopUp& SeTOKButtonText(const std::string& text);
    GeneralPopUp& SetIsConfirm(bool isConfirm);
    GeneralPopUp& OnCloseButtonClicked(Action action);
    GeneralPopUp& OnNegativeButtonClicked(Action action);
    GeneralPopUp& OnPositiveButtonClicked(Action action);

    void Open();
    void Close();
    // Runs `action` (if any), then closes, unless the action opened the
    // popup again for a new message.
    void InvokeEventAndHideDialog(const Action& action);

    bool isOpen() const { return open_; }

protected:
    void OnAwake() override;

private:
    void FillDefaultTexts();
    platform::Color BackdropColor() const;

    std::string okText_, yesText_, noText_;  // set for this showing; empty = default
    uint64_t openSerial_ = 0;
    bool open_ = false;
};

}  // namespace PelmoUI
