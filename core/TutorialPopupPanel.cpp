#include "core/TutorialPopupPanel.h"

#include "platform/ui/Text.h"

namespace Scripts::Controller {

void TutorialPopupPanel::SetPanel(const std::string& text) {
    if (tmpText) tmpText->text = text;
}

}  // namespace Scripts::Controller
