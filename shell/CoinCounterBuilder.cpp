#include "shell/CoinCounterBuilder.h"

#include "platform/Element.h"
#include "platform/Utf.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/ThemeImageController.h"
#include "ui/ThemeTextController.h"

namespace Scripts::Builder {

using platform::Element;
using Theme::ThemeCatalog;

namespace {
constexpr char32_t kCoinGlyph = 0xE263;  // monetization_on

platform::Text& ThemedText(Element& e, const std::string& text, float size, ThemeCatalog::Pair colours) {
    auto& t = e.AddComponent<platform::Text>(text, size, colours.light);
    e.AddComponent<Theme::ThemeTextController>(colours.list());
    return t;
}
}  // namespace

std::string CoinCounterBuilder::CoinGlyph() {
    std::string glyph;
    platform::Utf::AppendUtf8(glyph, kCoinGlyph);
    return glyph;
}

ThemeCatalog::Pair CoinCounterBuilder::CoinColour() {
    return {platform::Color::FromHex("#F5B93B"), platform::Color::FromHex("#F0A922")};
}

CoinCounterBuilder::Counter CoinCounterBuilder::Build(Element& parent) {
    Counter out;
    auto& counter = parent.AddChild("CoinCounter");
    counter.SetSize({kWidth, 84});
    counter.AddComponent<platform::Image>(ThemeCatalog::HeaderButton().light, platform::Sprite::Rounded("coin-counter", 42));
    counter.AddComponent<Theme::ThemeImageController>(ThemeCatalog::HeaderButton().list());
    auto& coin = counter.AddChild("Coin");
    coin.SetAnchor({0, 0.5f}).SetSize({64, 64}).SetPosition({44, 0});
    ThemedText(coin, CoinGlyph(), 58, CoinColour()).iconFont = "MaterialIcons";
    auto& amount = counter.AddChild("Amount");
    amount.Stretch(80, 16, 0, 0);
    auto& amountText = ThemedText(amount, "0", 44, ThemeCatalog::PrimaryText());
    amountText.bold = true;
    amountText.autoSize = true;
    out.root = &counter;
    out.coin = &coin;
    out.amount = &amountText;
    return out;
}

}  // namespace Scripts::Builder
