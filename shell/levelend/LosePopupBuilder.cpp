#include "shell/levelend/LosePopupBuilder.h"

#include "platform/Element.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/howtoplay/HowToPlayStyle.h"
#include "core/LosePagePanel.h"
#include "economy/RetryVideoOffer.h"
#include "ui/LocalizedText.h"
#include "online/ShareManager.h"
#include "ui/AccessibleName.h"
#include "ui/pelmoui/PelmoPopupChild.h"

namespace Scripts::Builder {

using platform::Element;
using Style = HowToPlayStyle;
using Theme::ThemeCatalog;

namespace {
constexpr char32_t kShareTextGlyph = 0xE3EC;  // a grid of squares
constexpr char32_t kShopGlyph = 0xE8CC;  // shopping_cart

platform::Text& Line(Element& panel, const std::string& name, float size, ThemeCatalog::Pair colours,
                     const std::string& key, float y, float height) {
    auto& text = Style::Label(panel, name, size, colours, key);
    text.element().SetAnchors({0, 1}, {1, 1}).SetPivot({0.5f, 1}).SetSize({-100, height}).SetPosition({0, y});
    return text;
}
}  // namespace

LosePopupBuilder::Popup LosePopupBuilder::Build(Element& parent) {
    Popup out;
    auto& root = parent.AddChild("Lose");
    root.Stretch();
    out.root = &root;
    root.AddComponent<platform::CanvasGroup>();
    // The backdrop dims the level and takes the touches meant for it.
    root.AddComponent<platform::Image>(platform::Color(0, 0, 0, 0.55f));
    auto& lose = root.AddComponent<Controller::LosePagePanel>();
    out.panel = &lose;

    auto& panel = root.AddChild("Panel");
    panel.SetSize({920, 1000});
    Style::Panel(panel, ThemeCatalog::PanelBackground(), Style::kPanelRadius);

    auto& title = Line(panel, "Title", 80, ThemeCatalog::PrimaryText(), "lose_title", -70, 130);
    title.bold = true;
    title.autoSize = true;
    lose.wordText = &Line(panel, "Word", 56, ThemeCatalog::PrimaryText(), "", -230, 100);
    auto& info = Line(panel, "Info", 44, ThemeCatalog::SecondaryText(), "lose_info", -370, 150);
    info.autoSize = true;

    auto& retry = Style::WideButton(panel, "RetryButton", "lose_retry");
    retry.element().SetAnchor({0.5f, 0}).SetSize({640, Style::kButtonHeight}).SetPosition({0, 330});
    auto& offer = root.AddComponent<Controller::RetryVideoOffer>();
    offer.retryButton = &retry;
    offer.retryLabel = retry.element().GetComponentInChildren<Manager::LocalizedText>();
    // Its video states ("no video now") shrink to one line rather than wrap.
    if (auto* label = retry.element().GetComponentInChildren<platform::Text>()) label->maxLines = 1;
    Controller::RetryVideoOffer* o = &offer;
    retry.AddListener([o] { o->RetryGame(); });
    Controller::LosePagePanel* p = &lose;

    // A quiet button: the popup's own colour, outlined by its label only.
    auto& giveUp = panel.AddChild("GiveUpButton");
    giveUp.SetAnchor({0.5f, 0}).SetSize({640, Style::kButtonHeight}).SetPosition({0, 150});
    Style::Panel(giveUp, ThemeCatalog::HeaderButton(), Style::kButtonHeight / 2);
    auto& label = Style::Label(giveUp, "Label", 50, ThemeCatalog::PrimaryText(), "give_up");
    label.element().Stretch(20, 20, 0, 0);
    label.autoSize = true;
    lose.giveUp = &giveUp.AddComponent<platform::Button>();
    lose.giveUp->AddListener([p] { p->GiveUp(); });

    // The shop, in the panel's top corner.
    auto& shop = Style::IconButton(panel, "ShopButton", kShopGlyph);
    shop.element().AddComponent<Manager::AccessibleName>("shop_title");
    shop.element().SetAnchor({1, 1}).SetPosition({-(30 + 55), -(30 + 55)});
    lose.shopButton = &shop;
    shop.AddListener([p] { p->OpenShopPanel(); });

    // Share a picture of the popup, in the corner opposite the shop.
    auto& share = Style::IconButton(panel, "ShareButton", 0xE80D);
    share.element().AddComponent<Manager::AccessibleName>("common_share");
    share.element().SetAnchor({0, 1}).SetPosition({30 + 55, -(30 + 55)});
    share.AddListener([p] { p->TakeShareWinPage(); });
    // Under it, the result as text: a square per letter, no letters.
    auto& shareText = Style::IconButton(panel, "ShareTextButton", kShareTextGlyph);
    shareText.element().AddComponent<Manager::AccessibleName>("share_as_text");
    shareText.element().SetAnchor({0, 1}).SetPosition({30 + 55, -(30 + 55 + 125)});
    shareText.AddListener([] { Manager::ShareManager::ShareResultText(); });

    out.popup = &root.AddComponent<PelmoUI::PelmoPopupChild>();
    out.popup->id = "Lose";
    return out;
}

}  // namespace Scripts::Builder
