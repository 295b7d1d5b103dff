#include "shell/howtoplay/HowToPlayPageBuilder.h"

#include "core/Tile.h"
#include "platform/Element.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/howtoplay/HowToPlayPage.h"
#include "shell/howtoplay/HowToPlayStyle.h"
#include "ui/AccessibleName.h"
#include "ui/pelmoui/PelmoPopupChild.h"

namespace Scripts::Builder {

using platform::Element;
using Theme::ThemeCatalog;

namespace {
constexpr float kPanelWidth = 1000;
constexpr float kPanelHeight = 1500;
constexpr float kMargin = 60;
constexpr char32_t kCloseGlyph = 0xE5CD;

// A text block `height` units tall at `top` units below the panel's top.
platform::Text& Block(Element& panel, const std::string& name, float top, float height, float size, bool bold,
                      ThemeCatalog::Pair colours) {
    auto& text = HowToPlayStyle::Label(panel, name, size, colours);
    text.element().SetAnchors({0, 1}, {1, 1}).SetPivot({0.5f, 1}).SetSize({-2 * kMargin, height}).SetPosition({0, -top});
    text.bold = bold;
    text.autoSize = true;
    text.minFontSize = 24;
    text.lineSpacing = 1.1f;
    return text;
}
}  // namespace

std::vector<Controller::Tile*> HowToPlayPageBuilder::TileRow(Element& parent, const std::string& name, float top,
                                                             float size) {
    auto& row = parent.AddChild(name);
    float step = size + kTileGap;
    row.SetAnchor({0.5f, 1}).SetPivot({0.5f, 1}).SetSize({5 * size + 4 * kTileGap, size}).SetPosition({0, -top});
    std::vector<Controller::Tile*> tiles;
    for (int col = 0; col < 5; ++col) {
        auto& e = row.AddChild("Tile" + std::to_string(col));
        auto& tile = Controller::Tile::Create(e, size);
        e.SetPosition({(col - 2) * step, 0});
        tile.charIndexInWord = -1;  // not a grid column: no booster look
        tile.animTime = 0.45f;
        tiles.push_back(&tile);
    }
    return tiles;
}

PlaceholderScreenBuilder::Popup HowToPlayPageBuilder::Build(Element& parent) {
    PlaceholderScreenBuilder::Popup out;
    auto& root = parent.AddChild(Controller::HowToPlayPage::kPopupId);
    root.Stretch();
    out.root = &root;
    root.AddComponent<platform::CanvasGroup>();
    root.AddComponent<platform::Image>(platform::Color(0, 0, 0, 0.55f));

    auto& panel = root.AddChild("Panel");
    panel.SetSize({kPanelWidth, kPanelHeight});
    HowToPlayStyle::Panel(panel, ThemeCatalog::PanelBackground(), HowToPlayStyle::kPanelRadius);

    auto& title = HowToPlayStyle::Label(panel, "Title", 64, ThemeCatalog::PrimaryText(), "how_to_play_title");
    title.bold = true;
    title.element().SetAnchors({0, 1}, {1, 1}).SetPivot({0.5f, 1}).SetSize({-360, 110}).SetPosition({0, -40});
    out.title = &title;

    out.closeButton = &HowToPlayStyle::IconButton(panel, "CloseButton", kCloseGlyph);
    out.closeButton->element().AddComponent<Manager::AccessibleName>("common_close");
    out.closeButton->element().SetAnchor({1, 1}).SetPosition({-(30 + 55), -(40 + 55)});

    auto& page = root.AddComponent<Controller::HowToPlayPage>();
    auto primary = ThemeCatalog::PrimaryText();
    auto secondary = ThemeCatalog::SecondaryText();
    page.tutorialGuessInfo = &Block(panel, "GuessInfo", 170, 70, 46, true, primary);
    page.exampleFirstInfo = &Block(panel, "ExampleFirstInfo", 250, 170, 38, false, secondary);
    page.firstWordTiles = TileRow(panel, "FirstWord", 435, kTileSize);
    page.mainInfo = &Block(panel, "MainInfo", 580, 180, 38, false, primary);
    page.secondWordInfo = &Block(panel, "SecondWordInfo", 770, 130, 38, false, secondary);
    page.secondWordTiles = TileRow(panel, "SecondWord", 915, kTileSize);
    page.thirdWordInfo = &Block(panel, "ThirdWordInfo", 1055, 100, 38, false, secondary);
    page.thirdWordTiles = TileRow(panel, "ThirdWord", 1170, kTileSize);
    page.endText = &Block(panel, "EndText", 1320, 120, 40, true, primary);

    auto& popup = root.AddComponent<PelmoUI::PelmoPopupChild>();
    popup.id = Controller::HowToPlayPage::kPopupId;
    out.popup = &popup;
    PelmoUI::PelmoPopupChild* p = &popup;
    out.closeButton->AddListener([p] { p->Close(); });
    return out;
}

}  // namespace Scripts::Builder
