#pragma once
#include <string>

#include "platform/ui/LinkClickHandler.h"

namespace Scripts::Effect {

// Put on an element whose rich text holds <link="address"> tags: a tap on
// a link opens its address in the system's browser (or mail program).
class ClickableText : public platform::LinkClickHandler {
public:
    void OnLinkClick(const std::string& linkId) override;
};

}  // namespace Scripts::Effect
