#pragma once
#include <string>

#include "platform/Behaviour.h"

namespace platform {
class Text;
}

namespace Scripts::Controller {

// A tutorial step's popup: one explanation and a continue button.
class TutorialPopupPanel : public platform::Behaviour {
public:
    platform::Text* tmpText = nullptr;
    std::string popupId;  // the popup it fills

    void SetPanel(const std::string& text);
};

}  // namespace Scripts::Controller
