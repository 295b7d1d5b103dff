/*
 * Builds the small themed widgets that the shop, the video offers and the wheel page are put
 * together from. Label and Icon each add one child carrying a text and a theme controller; the
 * coin counter, the coin amount and the video button combine those two with further sizes, images
 * and a button. Each function creates its elements under the given parent and answers a reference
 * into that tree, so the caller places, fills and wires the result afterwards.
 */
#include "shell/economy/EconomyStyle.h"

#include "platform/Element.h"
#include "platform/Utf.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/LocalizedText.h"
#include "ui/ThemeImageController.h"
#include "ui/ThemeTextController.h"

namespace Scripts::Builder {

using platform::Element;
using platform::Sprite;
using Theme::ThemeCatalog;

namespace {
constexpr char32_t kCoinGlyph = 0xE263;   // monetization_on
constexpr char32_t kVideoGlyph = 0xF06A;  // smart_display
}  // namespace

// The text starts empty. Without a key no LocalizedText is attached, so the caller has to fill it,
// as it does for amounts and counts.
platform::Text& EconomyStyle::Label(Element& parent, const std::string& name, float size, ThemeCatalog::Pair colours,
                                    const std::string& key) {
    auto& e = parent.AddChild(name);
    auto& text = e.AddComponent<platform::Text>("", size, colours.light);
    text.autoSize = true;
    e.AddComponent<Theme::ThemeTextController>(colours.list());
    if (!key.empty()) e.AddComponent<Manager::LocalizedText>(key);
    return text;
}

platform::Text& EconomyStyle::Icon(Element& parent, const std::string& name, char32_t glyph, float size,
                                   ThemeCatalog::Pair colours) {
    auto& e = parent.AddChild(name);
    auto& text = e.AddComponent<platform::Text>(platform::Utf::FromCodePoint(glyph), size, colours.light);
    text.iconFont = "MaterialIcons";
    e.AddComponent<Theme::ThemeTextController>(colours.list());
    return text;
}

platform::Text& EconomyStyle::CoinCounter(Element& parent, platform::Vector2 anchor, platform::Vector2 position) {
    auto& counter = parent.AddChild("CoinCounter");
    counter.SetAnchor(anchor).SetSize({220, 84}).SetPosition(position);
    // Radius 42 is half the height of 84, which makes both ends of the pill fully round.
    counter.AddComponent<platform::Image>(ThemeCatalog::HeaderButton().light, Sprite::Rounded("coin-counter", 42));
    counter.AddComponent<Theme::ThemeImageController>(ThemeCatalog::HeaderButton().list());
    Icon(counter, "Coin", kCoinGlyph, 58, Gold()).element().SetAnchor({0, 0.5f}).SetSize({64, 64}).SetPosition({44, 0});
    auto& amount = Label(counter, "Amount", 44, ThemeCatalog::PrimaryText());
    // The coin box is 64 wide and centred 44 from the left edge, so it ends at 76; the inset of 80
    // keeps the balance clear of it.
    amount.element().Stretch(80, 16, 0, 0);
    amount.bold = true;
    return amount;
}

platform::Text& EconomyStyle::CoinAmount(Element& parent, platform::Vector2 anchor, platform::Vector2 at, float size) {
    // The offsets scale with `size` so that coin and number never overlap. At size 80 the coin box
    // is 148 wide around x - 80 and ends at x - 6, while the amount box is 200 wide around x + 96
    // and begins at x - 4.
    Icon(parent, "Coin", kCoinGlyph, size * 1.6f, Gold())
        .element()
        .SetAnchor(anchor)
        .SetSize({size * 1.85f, size * 1.85f})
        .SetPosition({at.x - size, at.y});
    auto& amount = Label(parent, "Amount", size, ThemeCatalog::PrimaryText());
    amount.bold = true;
    amount.element().SetAnchor(anchor).SetSize({size * 2.5f, size * 1.5f}).SetPosition({at.x + size * 1.2f, at.y});
    return amount;
}

platform::Button& EconomyStyle::VideoButton(Element& parent, const std::string& name, platform::Vector2 size,
                                            const std::string& labelKey, platform::Text** label,
                                            Element** videoIcon) {
    auto& e = parent.AddChild(name);
    e.SetSize(size);
    e.AddComponent<platform::Image>(ThemeCatalog::Accent().light, Sprite::Rounded(name, size.y / 2));
    e.AddComponent<Theme::ThemeImageController>(ThemeCatalog::Accent().list());
    // The accent face changes with the theme, but the mark and the label are white in both.
    auto& icon = Icon(e, "VideoIcon", kVideoGlyph, size.y * 0.5f, {platform::Color::White(), platform::Color::White()});
    icon.element().SetAnchor({0, 0.5f}).SetSize({size.y * 0.6f, size.y * 0.6f}).SetPosition({size.y * 0.55f, 0});
    auto& text = Label(e, "Label", size.y * 0.4f, {platform::Color::White(), platform::Color::White()}, labelKey);
    // The label's left inset equals the button's height. At height 130 the icon box ends at 110.5,
    // so the text begins clear of it at 130.
    text.element().Stretch(size.y, 30, 0, 0);
    text.bold = true;
    text.wrap = false;  // one line, shrunk to fit
    if (label) *label = &text;
    if (videoIcon) *videoIcon = &icon.element();
    return e.AddComponent<platform::Button>();
}

}  // namespace Scripts::Builder
