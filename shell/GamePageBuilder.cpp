#include "shell/GamePageBuilder.h"

#include "core/GameManager.h"

#include "core/GridManager.h"
#include "core/KeyboardManager.h"
#include "core/Tile.h"
#include "core/TilePool.h"
#include "core/WarningManager.h"
#include "economy/MovingCoinToShop.h"
#include "economy/ShopManager.h"
#include "platform/Element.h"
#include "platform/Utf.h"
#include "platform/ui/Button.h"
#include "core/GamePlayPanel.h"
#include "ui/AccessibleName.h"
#include "ui/LocalizationManager.h"
#include "ui/LocalizedText.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/CoinCounterBuilder.h"
#include "shell/HeaderTitleFit.h"
#include "shell/BoosterRowBuilder.h"
#include "shell/KeyboardBuilder.h"
#include "ui/ThemeCatalog.h"
#include "ui/ThemeImageController.h"
#include "ui/ThemeManager.h"
#include "ui/ThemeTextController.h"

namespace Scripts::Builder {

using platform::Element;
using platform::Sprite;
using Theme::ThemeCatalog;

namespace {
constexpr float kGridTop = 290;  // from the top of the 1920-unit canvas
// On a taller screen a third of the extra height goes above the banner and
// the grid, the rest between the grid and the keyboard: they hang from a
// point two thirds up the page, placed where the top is on 1920 units.
constexpr float kGridAnchorY = 2.0f / 3.0f;
constexpr float FromTop(float y) { return 1920 * (1 - kGridAnchorY) - y; }
constexpr float kGridWidth = 5 * GamePageBuilder::kCellSize + 4 * GamePageBuilder::kCellSpacing;
constexpr float kGridHeight = 6 * GamePageBuilder::kCellSize + 5 * GamePageBuilder::kCellSpacing;
constexpr float kKeyboardHeight = 500;
// The header: round buttons at its ends, the coin counter beside the theme
// button, the title centred in the slot they leave.
constexpr float kHeaderButtonSize = 110;
constexpr float kMenuButtonX = 100;
constexpr float kCoinCounterX = -290;
constexpr float kTitleInset = 420;

platform::Text& ThemedText(Element& e, const std::string& text, float size, ThemeCatalog::Pair colours) {
    auto& t = e.AddComponent<platform::Text>(text, size, colours.light);
    e.AddComponent<Theme::ThemeTextController>(colours.list());
    return t;
}

// Icon-font glyphs.
constexpr char32_t kMenuGlyph = 0xE5D2;
constexpr char32_t kThemeGlyph = 0xE3A9;

// One line of the drop-down menu (index from the top) with a keyed label.
platform::Button& MenuItem(Element& menu, const char* name, const char* labelKey, int index) {
    auto& item = menu.AddChild(name);
    item.SetAnchors({0, 1}, {1, 1}).SetPivot({0.5f, 1}).SetSize({-40, 110}).SetPosition({0, -20 - 130.0f * index});
    item.AddComponent<platform::Image>(ThemeCatalog::HeaderButton().light, Sprite::Rounded("menu-item", 22));
    item.AddComponent<Theme::ThemeImageController>(ThemeCatalog::HeaderButton().list());
    auto& button = item.AddComponent<platform::Button>();
    auto& label = item.AddChild("Label");
    label.Stretch(30, 30, 0, 0);
    ThemedText(label, "", 44, ThemeCatalog::PrimaryText()).alignment = platform::Text::Align::Left;
    label.AddComponent<Manager::LocalizedText>(labelKey);
    return button;
}

// A round header button with an icon-font glyph.
platform::Button& IconButton(Element& parent, const char* name, char32_t glyph, platform::Vector2 anchor,
                             platform::Vector2 position) {
    auto& e = parent.AddChild(name);
    e.SetAnchor(anchor).SetSize({kHeaderButtonSize, kHeaderButtonSize}).SetPosition(position);
    e.AddComponent<platform::Image>(ThemeCatalog::HeaderButton().light, Sprite::Circle("header-button"));
    e.AddComponent<Theme::ThemeImageController>(ThemeCatalog::HeaderButton().list());
    auto& button = e.AddComponent<platform::Button>();
    auto& icon = e.AddChild("Icon");
    icon.Stretch();
    std::string text;
    platform::Utf::AppendUtf8(text, glyph);
    auto& t = ThemedText(icon, text, 60, ThemeCatalog::PrimaryText());
    t.iconFont = "MaterialIcons";
    return button;
}
}  // namespace

GamePageBuilder::Page GamePageBuilder::Build(Element& parent, Element& managers) {
    Page page;
    auto& root = parent.AddChild("GamePlay");
    root.Stretch();
    page.root = &root;
    root.AddComponent<platform::Image>(ThemeCatalog::PageBackground().light).raycastTarget = false;
    root.AddComponent<Theme::ThemeImageController>(ThemeCatalog::PageBackground().list());

    auto& header = root.AddChild("Header");
    header.SetAnchors({0, 1}, {1, 1}).SetPivot({0.5f, 1}).SetSize({0, kHeaderHeight}).SetPosition({0, 0});
    page.header = &header;
    auto& title = header.AddChild("Title");
    // Between the menu button and the coin counter on one line: kept centred
    // while it reads there at 48 or more; a long title (a friend mode's)
    // takes the whole gap between them.
    title.Stretch(kTitleInset, kTitleInset, 10, 10);
    auto& titleText = ThemedText(title, "", 64, ThemeCatalog::PrimaryText());
    titleText.bold = true;
    titleText.autoSize = true;
    titleText.wrap = false;
    titleText.minFontSize = 34;
    auto& fit = title.AddComponent<HeaderTitleFit>();
    fit.title = &titleText;
    fit.centredInset = kTitleInset;
    fit.verticalInset = 10;
    fit.gapLeft = kMenuButtonX + kHeaderButtonSize / 2 + 24;
    fit.gapRight = -kCoinCounterX + CoinCounterBuilder::kWidth / 2 + 28;
    fit.readableSize = 48;
    page.title = &title;
    auto& panel = header.AddComponent<Controller::GamePlayPanel>();
    panel.guessesWordTitle = &titleText;
    auto& menuButton = IconButton(header, "MenuButton", kMenuGlyph, {0, 0.5f}, {kMenuButtonX, 0});
    menuButton.element().AddComponent<Manager::AccessibleName>("a11y_menu");
    auto& themeButton = IconButton(header, "ThemeButton", kThemeGlyph, {1, 0.5f}, {-100, 0});
    themeButton.element().AddComponent<Manager::AccessibleName>("menu_change_theme");
    auto* panelPtr = &panel;
    menuButton.AddListener([panelPtr] { panelPtr->HamburgerOpenAndClose(); });
    themeButton.AddListener([panelPtr] { panelPtr->ChangeTheme(); });

    // Coin counter (icon + balance) beside the theme button, fed by the shop manager.
    {
        const auto coinCounter = CoinCounterBuilder::Build(header);
        auto& counter = *coinCounter.root;
        counter.SetAnchor({1, 0.5f}).SetPosition({kCoinCounterX, 0});
        page.coinCounter = &counter;
        if (auto* shop = managers.GetComponent<Manager::ShopManager>()) {
            const std::string coinGlyph = CoinCounterBuilder::CoinGlyph();
            const ThemeCatalog::Pair coinColour = CoinCounterBuilder::CoinColour();
            shop->creditText = coinCounter.amount;
            shop->coinImage = coinCounter.coin;
            shop->coinTargetPoint = &counter;
            shop->coinTemplate = [coinGlyph, coinColour](Element& parent) -> Controller::MovingCoinToShop& {
                auto& e = parent.AddChild("MovingCoinToShop");
                e.SetActive(false);
                e.SetSize({110, 110});
                auto& t = ThemedText(e, coinGlyph, 96, coinColour);
                t.iconFont = "MaterialIcons";
                t.autoSize = true;
                return e.AddComponent<Controller::MovingCoinToShop>();
            };
        }
    }

    // The drop-down menu under the header.
    auto& menu = root.AddChild("HamburgerMenu");
    menu.SetAnchor({0, 1}).SetPivot({0, 1}).SetSize({520, 540}).SetPosition({40, -(kHeaderHeight - 10)});
    menu.AddComponent<platform::Image>(ThemeCatalog::PanelBackground().light, Sprite::Rounded("menu", 28));
    menu.AddComponent<Theme::ThemeImageController>(ThemeCatalog::PanelBackground().list());
    auto& menuThemeButton = MenuItem(menu, "MenuTheme", "menu_change_theme", 0);
    menuThemeButton.AddListener([panelPtr] {
        panelPtr->ChangeTheme();
        panelPtr->HamburgerOpenAndClose();
    });
    auto& menuLanguage = MenuItem(menu, "MenuLanguage", "language_select_title", 1);
    menuLanguage.AddListener([panelPtr] {
        panelPtr->HamburgerOpenAndClose();
        if (auto* l10n = Manager::LocalizationManager::instance) l10n->OpenLanguagePanel();
    });
    auto& menuStatistics = MenuItem(menu, "MenuStatistics", "statistics_title", 2);
    menuStatistics.AddListener([panelPtr] {
        panelPtr->HamburgerOpenAndClose();
        if (auto* gm = Manager::GameManager::instance) gm->OpenStatisticPage("GamePlay");
    });
    auto& menuGiveUp = MenuItem(menu, "MenuGiveUp", "give_up", 3);
    menuGiveUp.AddListener([panelPtr] {
        panelPtr->HamburgerOpenAndClose();
        if (auto* gm = Manager::GameManager::instance) gm->OpenExitPopup();
    });
    panel.hamburgerMenu = &menu;

    // Banner above the grid.
    auto& banner = root.AddChild("Banner");
    banner.SetAnchor({0.5f, kGridAnchorY}).SetSize({760, 104}).SetPosition({0, FromTop(kHeaderHeight + 62)});
    page.banner = &banner;
    auto& group = banner.AddComponent<platform::CanvasGroup>(0.0f);
    group.blocksRaycasts = false;
    auto& bannerBg = banner.AddComponent<platform::Image>(ThemeCatalog::PrimaryText().light, Sprite::Rounded("banner", 24));
    bannerBg.raycastTarget = false;
    banner.AddComponent<Theme::ThemeImageController>(ThemeCatalog::PrimaryText().list());
    // The message keeps clear of the box's edges: a long one (a tutorial
    // step's) takes two lines and shrinks to fit.
    auto& bannerText = banner.AddChild("Text");
    bannerText.Stretch(32, 32, 12, 12);
    auto& warning = ThemedText(bannerText, "", 40, {ThemeCatalog::PageBackground().dark, ThemeCatalog::PanelBackground().light});
    warning.bold = true;
    warning.autoSize = true;
    warning.maxLines = 2;
    warning.minFontSize = 28;
    auto& warningManager = banner.AddComponent<Manager::WarningManager>();
    warningManager.canvasGroup = &group;
    warningManager.warningText = &warning;

    // Grid.
    auto& grid = root.AddChild("Grid");
    grid.SetAnchor({0.5f, kGridAnchorY}).SetPivot({0.5f, 1}).SetSize({kGridWidth, kGridHeight}).SetPosition({0, FromTop(kGridTop)});
    page.grid = &grid;
    // Named for the screen reader, which reads its tiles row by row.
    grid.AddComponent<Manager::AccessibleName>("a11y_grid");
    auto& layout = grid.AddComponent<platform::GridLayoutGroup>();
    layout.cellSize = {kCellSize, kCellSize};
    layout.cellSpacing = {kCellSpacing, kCellSpacing};
    layout.constraintCount = 5;
    layout.childAlignment = platform::ChildAlignment::UpperCenter;
    auto& gridManager = managers.AddComponent<Manager::GridManager>();
    gridManager.gridArea = &grid;
    gridManager.gridLayoutGroup = &layout;
    gridManager.cellSize = layout.cellSize;

    auto& pool = root.AddChild("TilePool");
    pool.SetActive(false);
    auto& tilePool = pool.AddComponent<Manager::TilePool>();
    tilePool.tileTemplate = [](Element& e) -> Controller::Tile& {
        auto& tile = Controller::Tile::Create(e, kCellSize);
        tile.animTime = 0.45f;
        return tile;
    };

    // Booster row (filled by the boosters): the three booster buttons on the
    // left, the rewarded-video offer on the right; then the keyboard.
    auto& boosters = root.AddChild("Boosters");
    boosters.SetAnchor({0.5f, 0}).SetSize({1000, 120}).SetPosition({0, kKeyboardHeight + 110});
    page.boosters = &boosters;
    auto& rewarded = boosters.AddChild("RewardedPanel");
    rewarded.SetAnchor({1, 0.5f}).SetPivot({1, 0.5f}).SetSize({300, 120}).SetPosition({0, 0});
    page.rewardedPanel = &rewarded;
    BoosterRowBuilder::Build(boosters, root, managers);

    auto& keyboard = root.AddChild("Keyboard");
    keyboard.SetAnchors({0, 0}, {1, 0}).SetPivot({0.5f, 0}).SetSize({0, kKeyboardHeight}).SetPosition({0, 24});
    page.keyboard = &keyboard;
    auto& keyboardManager = managers.AddComponent<Manager::KeyboardManager>();
    keyboardManager.keyboards = KeyboardBuilder::Build(keyboard);
    menu.SetAsLastSibling();  // the open menu lies over the page
    return page;
}

}  // namespace Scripts::Builder
