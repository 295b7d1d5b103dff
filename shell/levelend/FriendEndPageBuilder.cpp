#include "shell/levelend/FriendEndPageBuilder.h"

#include "platform/Element.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "shell/howtoplay/HowToPlayStyle.h"
#include "shell/levelend/WinPageBuilder.h"
#include "core/WinPanel.h"

namespace Scripts::Builder {

using platform::Element;
using Style = HowToPlayStyle;
using Theme::ThemeCatalog;

platform::Button& FriendEndPageBuilder::Base(WinPageBuilder::Page& page, const std::string& titleKey) {
    Element& root = *page.root;
    auto& panel = *page.panel;
    auto& title = Style::Label(root, "SuccessText", 96, ThemeCatalog::Accent(), titleKey);
    title.bold = true;
    title.element().SetAnchors({0, 0.5f}, {1, 0.5f}).SetSize({-120, 320}).SetPosition({0, 330});
    panel.successText = &title;
    auto& word = Style::Label(root, "Word", 60, ThemeCatalog::PrimaryText());
    word.element().SetAnchors({0, 0.5f}, {1, 0.5f}).SetSize({-120, 160}).SetPosition({0, 60});
    panel.word = &word;
    // Home: the header's back button (the device's back key too).
    return WinPageBuilder::HomeHeader(root);
}

WinPageBuilder::Page FriendEndPageBuilder::BuildWin(Element& parent) {
    auto page = WinPageBuilder::Root(parent, "WinPasstoFriend");
    Controller::WinPanel* panel = page.panel;
    Base(page, "friend_win_title").AddListener([panel] { panel->BackHomePasstoFriend(); });
    auto& home = Style::WideButton(*page.root, "HomeButton", "common_home");
    home.element().SetAnchor({0.5f, 0}).SetPosition({0, 360});
    panel->homeButton = &home;
    home.AddListener([panel] { panel->BackHomePasstoFriend(); });
    return page;
}

WinPageBuilder::Page FriendEndPageBuilder::BuildLose(Element& parent) {
    auto page = WinPageBuilder::Root(parent, "LosePassToFriend");
    Controller::WinPanel* panel = page.panel;
    Base(page, "friend_lose_title").AddListener([panel] { panel->BackHome(); });
    return page;
}

}  // namespace Scripts::Builder
