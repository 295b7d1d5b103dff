#include "shell/BoosterRowBuilder.h"

#include <string>

#include "economy/BrushBoosterController.h"
#include "economy/BrushBoosterManager.h"
#include "economy/BulbBoosterController.h"
#include "economy/BulbBoosterManager.h"
#include "economy/EraserBoosterController.h"
#include "economy/EraserBoosterManager.h"
#include "platform/Element.h"
#include "shell/EraserIcon.h"
#include "platform/Utf.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Mask.h"
#include "platform/ui/Text.h"
#include "ui/ThemeCatalog.h"
#include "ui/ThemeImageController.h"
#include "ui/ThemeTextController.h"

namespace Scripts::Builder {

using platform::Color;
using platform::Element;
using platform::Sprite;
using Theme::ThemeCatalog;

namespace {
constexpr char32_t kBulbGlyph = 0xE0F0;   // lightbulb
constexpr char32_t kBrushGlyph = 0xE3AE;  // brush
constexpr char32_t kLockGlyph = 0xE897;   // lock
constexpr char32_t kCoinGlyph = 0xE263;   // monetization_on

const ThemeCatalog::Pair kBoosterFace{Color::FromHex("#5C6BC0"), Color::FromHex("#6E7FF3")};
const ThemeCatalog::Pair kBadge{Color::FromHex("#E5484D"), Color::FromHex("#E5484D")};
const ThemeCatalog::Pair kCoin{Color::FromHex("#F5B93B"), Color::FromHex("#F0A922")};

platform::Text& IconText(Element& e, char32_t glyph, float size, Color colour) {
    auto& t = e.AddComponent<platform::Text>(platform::Utf::FromCodePoint(glyph), size, colour);
    t.iconFont = "MaterialIcons";
    return t;
}

platform::Image& ThemedImage(Element& e, ThemeCatalog::Pair colours, Sprite sprite) {
    auto& image = e.AddComponent<platform::Image>(colours.light, std::move(sprite));
    e.AddComponent<Theme::ThemeImageController>(colours.list());
    image.raycastTarget = false;
    return image;
}

struct Parts {
    Booster::BoosterManager* manager;
    const char* name;
    char32_t glyph;  // 0: the drawn eraser
};

// One booster: container > button (face, icon, lock, badge, price).
Element& BuildBooster(Element& row, const Parts& parts, float x) {
    auto& m = *parts.manager;
    auto& container = row.AddChild(std::string(parts.name) + "Button");
    container.SetAnchor({0, 0.5f}).SetSize({BoosterRowBuilder::kButtonSize, BoosterRowBuilder::kButtonSize}).SetPosition({x, 0});
    container.SetActive(false);
    container.localScale = platform::Vector3{};
    m.buttonContainer = &container;

    auto& face = container.AddChild("Button");
    face.Stretch();
    auto& faceImage = face.AddComponent<platform::Image>(kBoosterFace.light, Sprite::Rounded("booster-face", 30));
    face.AddComponent<Theme::ThemeImageController>(kBoosterFace.list());
    (void)faceImage;
    auto& button = face.AddComponent<platform::Button>();
    button.AddListener([&m] { m.OnClickButton(); });
    m.button = &button;

    auto& icon = face.AddChild("Icon");
    icon.Stretch();
    m.Icon = &icon.AddComponent<platform::CanvasGroup>();
    if (parts.glyph) IconText(icon, parts.glyph, 76, Color::White());
    else EraserIcon::Draw(icon, 70, Color::White(), Color::White().WithAlpha(0.55f));

    // Lock, badge and price sit on the button's corners and foot.
    auto& lock = face.AddChild("Lock");
    lock.SetAnchor({1, 1}).SetSize({56, 56}).SetPosition({-6, -6});
    ThemedImage(lock, ThemeCatalog::HeaderButton(), Sprite::Circle("booster-lock"));
    auto& lockGlyph = lock.AddChild("Glyph");
    lockGlyph.Stretch();
    IconText(lockGlyph, kLockGlyph, 36, ThemeCatalog::PrimaryText().light)
        .element()
        .AddComponent<Theme::ThemeTextController>(ThemeCatalog::PrimaryText().list());
    m.Lock = &lock;

    auto& badge = face.AddChild("RedCircle");
    badge.SetAnchor({1, 1}).SetSize({60, 60}).SetPosition({-6, -6});
    ThemedImage(badge, kBadge, Sprite::Circle("booster-badge"));
    auto& badgeText = badge.AddChild("FreeCountText");
    badgeText.Stretch(4, 4, 0, 0);
    auto& free = badgeText.AddComponent<platform::Text>("x1", 28, Color::White());
    free.bold = true;
    free.autoSize = true;
    free.minFontSize = 16;
    m.RedCircle = &badge;
    m.FreeCountText = &free;

    auto& price = face.AddChild("CostContainer");
    price.SetAnchor({0.5f, 0}).SetSize({112, 44}).SetPosition({0, 2});
    ThemedImage(price, ThemeCatalog::HeaderButton(), Sprite::Rounded("booster-price", 22));
    auto& coin = price.AddChild("Coin");
    coin.SetAnchor({0, 0.5f}).SetSize({34, 34}).SetPosition({22, 0});
    coin.AddComponent<Theme::ThemeTextController>(kCoin.list());
    IconText(coin, kCoinGlyph, 32, kCoin.light);
    auto& cost = price.AddChild("CostText");
    cost.Stretch(40, 8, 0, 0);
    auto& costText = cost.AddComponent<platform::Text>("", 30, ThemeCatalog::PrimaryText().light);
    cost.AddComponent<Theme::ThemeTextController>(ThemeCatalog::PrimaryText().list());
    costText.bold = true;
    costText.autoSize = true;
    costText.minFontSize = 16;
    m.CostContainer = &price;
    m.CostText = &costText;
    return face;
}

// The bulb's strip: ten letter cells clipped to the tile it lies on.
void BuildLetterStrip(Element& home, Booster::BulbBoosterManager& bulb) {
    auto& strip = home.AddChild("LetterScroller");
    strip.AddComponent<platform::Mask>().showMaskGraphic = false;
    auto& controller = strip.AddComponent<Booster::BulbBoosterController>();
    controller.letterScroller = &strip;
    for (int i = 0; i < Booster::BulbBoosterController::kCells; ++i) {
        auto& cell = strip.AddChild("Letter_" + std::to_string(i));
        cell.SetAnchors({0, 0}, {1, 1}).SetSize({0, 0});
        auto& text = cell.AddChild("Text");
        text.Stretch();
        auto& letter = text.AddComponent<platform::Text>("", 72, Color::Black());
        letter.bold = true;
        controller.letterTexts.push_back(&letter);
        controller.letterRTs.push_back(&cell);
    }
    strip.localScale = platform::Vector3{};
    strip.SetActive(false);
    bulb.bulbBoosterController = &controller;
}
}  // namespace

void BoosterRowBuilder::Build(Element& row, Element& page, Element& managers) {
    auto* bulb = managers.GetComponent<Booster::BulbBoosterManager>();
    auto* eraser = managers.GetComponent<Booster::EraserBoosterManager>();
    auto* brush = managers.GetComponent<Booster::BrushBoosterManager>();
    if (!bulb || !eraser || !brush) return;
    const float first = kButtonSize / 2 + 20;
    auto& bulbButton = BuildBooster(row, {bulb, "Bulb", kBulbGlyph}, first);
    auto& eraserButton = BuildBooster(row, {eraser, "Eraser", 0}, first + kSpacing);
    auto& brushButton = BuildBooster(row, {brush, "Brush", kBrushGlyph}, first + 2 * kSpacing);

    BuildLetterStrip(bulbButton, *bulb);

    // The eraser and the brush rest at scale 0 on their buttons and fly over the page.
    auto& eraserImage = eraserButton.AddChild("EraserImage");
    eraserImage.SetSize({96, 96});
    EraserIcon::Draw(eraserImage, 96, EraserIcon::kBody, EraserIcon::kSleeve);
    eraserImage.localScale = platform::Vector3{};
    auto& eraserController = eraserImage.AddComponent<Booster::EraserBoosterController>();
    eraserController.GamePlay = &page;
    eraserController.EraserBoosterButton = &eraserButton;
    eraser->eraserBoosterController = &eraserController;

    auto& brushImage = brushButton.AddChild("BrushImage");
    brushImage.SetSize({120, 120});
    IconText(brushImage, kBrushGlyph, 120, kBoosterFace.light)
        .element()
        .AddComponent<Theme::ThemeTextController>(kBoosterFace.list());
    brushImage.localScale = platform::Vector3{};
    auto& brushController = brushImage.AddComponent<Booster::BrushBoosterController>();
    brushController.GamePlay = &page;
    brushController.BrushBoosterButton = &brushButton;
    brush->_brushBoosterController = &brushController;
}

}  // namespace Scripts::Builder
