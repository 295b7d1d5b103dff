#include "shell/levelend/FriendEndPageBuilder.h"

#include "platform/Element.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "shell/howtoplay/HowToPlayStyle.h"
#include "shell/levelend/WinPanel.h"

namespace Scripts::Builder {

using platform::Element;
using Style = HowToPlayStyle;
using Theme::ThemeCatalog;

namespace {
constexpr char32_t kHomeGlyph = 0xE88A;  // home
}  // namespace

FriendEndPageBuilder::Page FriendEndPageBuilder::Base(Element& parent, const std::string& id,
                                                      const std::string& titleKey) {
    Page out;
    auto& root = parent.AddChild(id);
    root.Stretch();
    out.root = &root;
    root.AddComponent<platform::CanvasGroup>();
    Style::Panel(root, ThemeCatalog::PageBackground(), 0);
    auto& panel = root.AddComponent<Controller::WinPanel>();
    out.panel = &panel;

    auto& title = Style::Label(root, "SuccessText", 96, ThemeCatalog::Accent(), titleKey);
    title.bold = true;
    title.element().SetAnchors({0, 0.5f}, {1, 0.5f}).SetSize({-120, 320}).SetPosition({0, 330});
    panel.successText = &title;
    auto& word = Style::Label(root, "Word", 60, ThemeCatalog::PrimaryText());
    word.element().SetAnchors({0, 0.5f}, {1, 0.5f}).SetSize({-120, 160}).SetPosition({0, 60});
    panel.word = &word;

    // Home: the header's back button (the device's back key too).
    auto& header = root.AddChild("Header");
    header.SetAnchors({0, 1}, {1, 1}).SetPivot({0.5f, 1}).SetSize({0, 160});
    auto& home = Style::IconButton(header, "BackButton", kHomeGlyph);
    home.element().SetAnchor({0, 0.5f}).SetPosition({40 + 55, 0});
    out.back = &home;
    return out;
}

FriendEndPageBuilder::Page FriendEndPageBuilder::BuildWin(Element& parent) {
    auto out = Base(parent, "WinPasstoFriend", "friend_win_title");
    Controller::WinPanel* panel = out.panel;
    auto& home = Style::WideButton(*out.root, "HomeButton", "common_home");
    home.element().SetAnchor({0.5f, 0}).SetPosition({0, 360});
    panel->homeButton = &home;
    home.AddListener([panel] { panel->BackHomePasstoFriend(); });
    out.back->AddListener([panel] { panel->BackHomePasstoFriend(); });

    return out;
}

FriendEndPageBuilder::Page FriendEndPageBuilder::BuildLose(Element& parent) {
    auto out = Base(parent, "LosePassToFriend", "friend_lose_title");
    Controller::WinPanel* panel = out.panel;
    out.back->AddListener([panel] { panel->BackHome(); });
    return out;
}

}  // namespace Scripts::Builder
