/*
 * Assembles the "Main" page: background, tile logo, play button, friend buttons, a row of round
 * buttons, bubble and coin counter. Small helpers style each kind of element, while Build chooses
 * positions and tap actions. At the end the MainPage component receives the logo, level line,
 * bubble and pulse effects it drives, and the shop manager receives the coin text. The friend,
 * statistics, spin, shop and settings taps look up their controller when they happen, so Build
 * keeps no pointers to them.
 */
#include "shell/mainpage/MainPageBuilder.h"

#include "economy/SpinWheelManager.h"

#include <string>

#include "core/Tile.h"
#include "online/ShareFriendPanelController.h"
#include "platform/Element.h"
#include "platform/Utf.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/LocalizedText.h"
#include "core/StatisticManager.h"
#include "economy/ShopManager.h"
#include "ui/ThemeCatalog.h"
#include "ui/ThemeImageController.h"
#include "ui/ThemeTextController.h"
#include "shell/leaderboard/LeaderboardButtonBuilder.h"
#include "shell/CoinCounterBuilder.h"
#include "shell/mainpage/MainPage.h"
#include "shell/mainpage/MainScreenLogoAnimation.h"
#include "shell/mainpage/UIShakeEffect.h"
#include "ui/pelmoui/PelmoPageChild.h"
#include "ui/pelmoui/PelmoUIManager.h"
#include "shell/settings/SettingsManager.h"

namespace Scripts::Builder {

using platform::Element;
using platform::Sprite;
using Theme::ThemeCatalog;

namespace {
constexpr float kTileSize = 150;
constexpr float kTileSpacing = 16;
constexpr float kRoundButton = 150;
// Less the button width of 150, this leaves 55 between neighbouring buttons.
constexpr float kRowStep = 205;  // between the round buttons
constexpr float kRowY = -470;

// The light colour is the starting one; the theme controller gets the pair's whole list to
// recolour from.
platform::Text& ThemedText(Element& e, const std::string& text, float size, ThemeCatalog::Pair colours) {
    auto& t = e.AddComponent<platform::Text>(text, size, colours.light);
    e.AddComponent<Theme::ThemeTextController>(colours.list());
    return t;
}

// The image counterpart of ThemedText. The Image added here is also what Build later fetches from
// the bubble.
void Themed(Element& e, ThemeCatalog::Pair colours, Sprite sprite) {
    e.AddComponent<platform::Image>(colours.light, std::move(sprite));
    e.AddComponent<Theme::ThemeImageController>(colours.list());
}

// One logo row: its letters with the status each tile ends in.
std::vector<Controller::Tile*> LogoRow(Element& logo, const char* name, const char16_t* letters,
                                       const std::vector<TileStatus>& statuses, float y) {
    auto& row = logo.AddChild(name);
    row.SetAnchor({0.5f, 0.5f}).SetSize({0, kTileSize}).SetPosition({0, y});
    std::vector<Controller::Tile*> tiles;
    // Kept as a float so that half of an even count's span is not cut: for 4 tiles (count - 1) / 2
    // is 1.5.
    const float count = static_cast<float>(statuses.size());
    // The statuses set the row's length, so `letters` must hold at least as many characters.
    for (size_t i = 0; i < statuses.size(); ++i) {
        auto& e = row.AddChild("Tile" + std::to_string(i));
        e.SetAnchor({0.5f, 0.5f});
        auto& tile = Controller::Tile::Create(e, kTileSize);
        // Centres the row on x = 0. With 4 tiles and a step of 150 + 16 = 166, they land at -249,
        // -83, 83 and 249.
        e.SetPosition({(static_cast<float>(i) - (count - 1) / 2) * (kTileSize + kTileSpacing), 0});
        // Letter and status are only stored here as the row's final look; MainScreenLogoAnimation
        // copies them before it empties the tiles.
        tile.char_ = letters[i];
        tile.status = statuses[i];
        tile.animTime = 0.45f;
        tile.charText->bold = true;
        tiles.push_back(&tile);
    }
    return tiles;
}

platform::Button& RoundButton(Element& parent, const char* name, char32_t glyph, const char* captionKey,
                              platform::Vector2 position) {
    auto& e = parent.AddChild(name);
    e.SetAnchor({0.5f, 0.5f}).SetSize({kRoundButton, kRoundButton}).SetPosition(position);
    Themed(e, ThemeCatalog::HeaderButton(), Sprite::Circle("main-button"));
    auto& button = e.AddComponent<platform::Button>();
    auto& icon = e.AddChild("Icon");
    icon.Stretch();
    std::string text;
    // The glyph is a single code point, while Text takes a byte string, so it is encoded as UTF-8
    // first.
    platform::Utf::AppendUtf8(text, glyph);
    ThemedText(icon, text, 76, ThemeCatalog::PrimaryText()).iconFont = "MaterialIcons";
    auto& caption = e.AddChild("Caption");
    // Narrower than the step between buttons, so neighbours keep a gap.
    caption.SetAnchor({0.5f, 0}).SetPivot({0.5f, 1}).SetSize({kRowStep - 24, 90}).SetPosition({0, -10});
    // Starts empty because LocalizedText, added below, supplies the words from the key.
    auto& t = ThemedText(caption, "", 32, ThemeCatalog::SecondaryText());
    t.bold = true;
    t.alignment = platform::Text::Align::Top;
    // Two words take two lines; a word too long for the width shrinks
    // instead of breaking between letters.
    t.autoSize = true;
    t.maxLines = 2;
    caption.AddComponent<Manager::LocalizedText>(captionKey);
    return button;
}

// A wide button with an icon on the left and a keyed label.
platform::Button& WideButton(Element& parent, const char* name, char32_t glyph, const char* labelKey,
                             platform::Vector2 position) {
    auto& e = parent.AddChild(name);
    e.SetAnchor({0.5f, 0.5f}).SetSize({440, 130}).SetPosition(position);
    Themed(e, ThemeCatalog::HeaderButton(), Sprite::Rounded("main-wide", 40));
    auto& button = e.AddComponent<platform::Button>();
    auto& icon = e.AddChild("Icon");
    icon.SetAnchor({0, 0.5f}).SetSize({90, 90}).SetPosition({70, 0});
    std::string text;
    platform::Utf::AppendUtf8(text, glyph);
    ThemedText(icon, text, 64, ThemeCatalog::PrimaryText()).iconFont = "MaterialIcons";
    auto& label = e.AddChild("Label");
    // The larger left inset keeps the label clear of the icon.
    label.Stretch(120, 20, 0, 0);
    auto& t = ThemedText(label, "", 38, ThemeCatalog::PrimaryText());
    t.bold = true;
    t.autoSize = true;
    label.AddComponent<Manager::LocalizedText>(labelKey);
    return button;
}

}  // namespace

// The pointers in the returned Page refer to elements and components held by the tree under
// `parent`; the caller does not own them.
MainPageBuilder::Page MainPageBuilder::Build(Element& parent, std::function<void()> play) {
    using TS = TileStatus;
    Page out;
    auto& root = parent.AddChild("Main");
    root.Stretch();
    out.root = &root;
    root.AddComponent<platform::CanvasGroup>();
    // The background takes no taps itself.
    root.AddComponent<platform::Image>(ThemeCatalog::PageBackground().light).raycastTarget = false;
    root.AddComponent<Theme::ThemeImageController>(ThemeCatalog::PageBackground().list());

    // The logo: the game's name as two guessed rows, the second one solved.
    auto& logoElement = root.AddChild("Logo");
    // Two rows and the space between them: 2 * 150 + 16 = 316 high.
    logoElement.SetAnchor({0.5f, 1}).SetSize({1000, 2 * kTileSize + kTileSpacing}).SetPosition({0, -380});
    auto& logo = logoElement.AddComponent<Controller::MainScreenLogoAnimation>();
    // Half a step from the middle, 166 / 2 = 83 up here and 83 down for the second row, which
    // leaves the same 16 between rows as between tiles.
    auto first = LogoRow(logoElement, "Row0", u"WORD",
                         {TS::FoundRightPosition, TS::FoundWrongPosition, TS::NotFound, TS::FoundWrongPosition},
                         (kTileSize + kTileSpacing) / 2);
    auto second = LogoRow(logoElement, "Row1", u"VEIL", {TS::FoundRightPosition, TS::FoundRightPosition,
                                                         TS::FoundRightPosition, TS::FoundRightPosition},
                          -(kTileSize + kTileSpacing) / 2);
    // The second row is in both lists: it is revealed along with the first, and then hops alone as
    // the answer.
    logo.tiles = first;
    logo.tiles.insert(logo.tiles.end(), second.begin(), second.end());
    logo.answers = second;
    out.logo = &logo;

    // Play, with the level it starts.
    auto& playElement = root.AddChild("PlayButton");
    playElement.SetAnchor({0.5f, 0.5f}).SetSize({640, 220}).SetPosition({0, 120});
    Themed(playElement, ThemeCatalog::Accent(), Sprite::Rounded("main-play", 60));
    const ThemeCatalog::Pair onAccent{ThemeCatalog::PageBackground().dark, ThemeCatalog::PanelBackground().light};
    auto& label = playElement.AddChild("Label");
    label.Stretch();
    label.SetAnchors({0, 0.45f}, {1, 1});
    ThemedText(label, "", 76, onAccent).bold = true;
    label.AddComponent<Manager::LocalizedText>("main_play");
    auto& level = playElement.AddChild("LevelLabel");
    level.Stretch();
    level.SetAnchors({0, 0.08f}, {1, 0.5f});
    auto& levelText = ThemedText(level, "", 42, onAccent);
    out.playButton = &playElement.AddComponent<platform::Button>();
    // `play` is moved into the listener and must not be used after this line.
    out.playButton->AddListener(std::move(play));

    // The friend modes under play, then a row of round buttons to the other screens.
    using PelmoUI::UIType;
    // Offsets of -235 and 235 put the two 440 wide buttons 30 apart. The panel is looked up at
    // each tap, and without an instance the tap does nothing.
    WideButton(root, "ChallengeButton", 0xE7EF, "challenge_a_friend_button_label", {-235, -150}).AddListener([] {
        if (auto* panel = Controller::ShareFriendPanelController::instance) panel->OpenForChallenge();
    });
    WideButton(root, "PassToFriendButton", 0xE8D4, "pass_to_friend_button_label", {235, -150}).AddListener([] {
        if (auto* panel = Controller::ShareFriendPanelController::instance) panel->OpenForPass();
    });
    // The five round buttons sit at -410, -205, 0, 205 and 410, evenly about the page's middle.
    auto& stats = RoundButton(root, "StatisticsButton", 0xE26B, "statistics_title", {-2 * kRowStep, kRowY});
    stats.AddListener([] {
        // "Main" is the name this page's root was given above.
        if (auto* s = Manager::StatisticManager::instance) s->OpenStatisticPage("Main");
    });
    // This reference and `shop` are kept because both buttons get a pulse effect further down.
    auto& spin = RoundButton(root, "SpinWheelButton", 0xE917, "spin_title", {-kRowStep, kRowY});
    spin.AddListener([] {
        if (auto* wheel = Manager::SpinWheelManager::instance) wheel->OpenSpinWheel("Main");
    });
    // The button is built first and then passed to Attach, so no listener is added here.
    LeaderboardButtonBuilder::Attach(root, RoundButton(root, "LeaderboardButton", 0xE838, "leaderboard_title", {0, kRowY}));
    auto& shop = RoundButton(root, "ShopButton", 0xE8CC, "shop_title", {kRowStep, kRowY});
    shop.AddListener([] {
        if (auto* s = Manager::ShopManager::instance) s->OpenShopPage("Main");
    });
    RoundButton(root, "SettingsButton", 0xE8B8, "settings_title", {2 * kRowStep, kRowY}).AddListener([] {
        if (auto* settings = Manager::SettingsManager::instance) settings->OpenSettings();
    });

    // A small bubble for what is not ready yet.
    auto& bubble = root.AddChild("ComingSoonBubble");
    bubble.SetAnchor({0.5f, 0.5f}).SetSize({520, 110}).SetPosition({0, 300});
    Themed(bubble, ThemeCatalog::PrimaryText(), Sprite::Rounded("bubble", 40));
    auto& bubbleText = bubble.AddChild("Text");
    bubbleText.Stretch(20, 20, 0, 0);
    ThemedText(bubbleText, "", 42, {ThemeCatalog::PageBackground().dark, ThemeCatalog::PanelBackground().light});
    bubbleText.AddComponent<Manager::LocalizedText>("main_coming_soon");
    // Lets taps pass the bubble's image. Themed must have run before this, as the found pointer is
    // used without a check.
    bubble.GetComponent<platform::Image>()->raycastTarget = false;

    // The coin balance, top right.
    const auto coins = CoinCounterBuilder::Build(root);
    // Anchored to the top right corner, so negative offsets move it into the page.
    coins.root->SetAnchor({1, 1}).SetPosition({-150, -100});
    // The link is made once, at build time: the shop manager must already be in the scene to
    // receive this text.
    if (auto* shop = root.scene().FindFirst<Manager::ShopManager>()) shop->mainMenuCreditText = coins.amount;

    // The fields are filled in after the component exists; MainPage tests its logo, level text and
    // bubble pointers before using them.
    auto& page = root.AddComponent<Controller::MainPage>();
    page.comingSoonBubble = &bubble;
    page.logo = &logo;
    page.levelText = &levelText;
    // This order is the order of the pulses: play, then spin, then shop. Another button joins by
    // being added to the list.
    for (Element* e : {&playElement, &spin.element(), &shop.element()}) {
        auto& shake = e->AddComponent<Effect::UIShakeEffect>();
        shake.duration = 0.2f;
        // Each pulse grows its button by 8 percent.
        shake.strenght = 1.08f;
        page.shakeEffects.push_back(&shake);
    }
    out.page = &page;
    return out;
}

}  // namespace Scripts::Builder
