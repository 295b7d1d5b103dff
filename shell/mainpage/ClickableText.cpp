/*
 * Logs the tapped link's id, then hands it unchanged to the current URL opener.
 */
#include "shell/mainpage/ClickableText.h"

#include "platform/Log.h"
#include "platform/services/UrlOpener.h"

namespace Scripts::Effect {

void ClickableText::OnLinkClick(const std::string& linkId) {
    platform::Log::Info("link clicked: " + linkId);
    platform::UrlOpener::Current().Open(linkId);
}

}  // namespace Scripts::Effect
