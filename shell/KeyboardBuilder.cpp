#include "shell/KeyboardBuilder.h"

#include <algorithm>
#include <string>

#include "core/KeyboardButton.h"
#include "core/Languages.h"
#include "core/SubmitButtonController.h"
#include "core/SubmitNotificationCheck.h"
#include "core/ThemeKeyboardController.h"
#include "online/ShareFriendPanelController.h"
#include "platform/Element.h"
#include "platform/Utf.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/KeyboardLayout.h"
#include "ui/ThemeManager.h"

namespace Scripts::Builder {

using platform::Element;
using Key::KeyFunction;
using platform::Sprite;

namespace {
// The icon font's "backspace" glyph.
constexpr char32_t kBackspaceGlyph = 0xE14A;

float Units(const std::string& key) {
    if (key == Util::KeyboardLayout::kEnter) return KeyboardBuilder::kEnterKeyUnits;
    if (key == Util::KeyboardLayout::kDelete) return KeyboardBuilder::kDeleteKeyUnits;
    return 1.0f;
}

platform::Image& AddBorder(Element& key, const char* name, platform::Vector2 anchor, platform::Vector2 size) {
    auto& e = key.AddChild(name);
    e.SetAnchor(anchor).SetSize(size);
    auto& image = e.AddComponent<platform::Image>(platform::Color::Clear());
    image.raycastTarget = false;
    return image;
}

void MakeEnter(Element& key, Key::KeyboardButton& button, platform::Image& face, platform::Text& label) {
    button.keyFunction = KeyFunction::Enter;
    label.autoSize = true;
    label.fontSize = 36;
    label.minFontSize = 16;
    // A warning such as "Not a valid word!" takes one or two lines, never three.
    label.maxLines = 2;
    auto& check = key.AddComponent<Controller::SubmitNotificationCheck>();
    check._text = &label;
    check.coloredBg = &face;
    auto& submit = key.AddComponent<Controller::SubmitButtonController>();
    submit.label = &label;
    platform::Vector2 s = key.sizeDelta;
    submit.upperBorder = &AddBorder(key, "UpperBorder", {0.5f, 1}, {s.x, 4});
    submit.bottomBorder = &AddBorder(key, "BottomBorder", {0.5f, 0}, {s.x, 4});
    submit.rightTopBorder = &AddBorder(key, "RightTopBorder", {1, 0.75f}, {4, s.y / 2});
    submit.leftTopBorder = &AddBorder(key, "LeftTopBorder", {0, 0.75f}, {4, s.y / 2});
    submit.rightBottomBorder = &AddBorder(key, "RightBottomBorder", {1, 0.25f}, {4, s.y / 2});
    submit.leftBottomBorder = &AddBorder(key, "LeftBottomBorder", {0, 0.25f}, {4, s.y / 2});
    // The resting colours sit on a frame behind the face; the face's picture
    // carries the indicator.
    auto& frame = key.AddChild("Frame");
    frame.Stretch();
    frame.SetAsFirstSibling();
    auto& frameImage = frame.AddComponent<platform::Image>(platform::Color::Clear(), Sprite::Rounded("key-frame", 14));
    frameImage.raycastTarget = false;
    submit.coloredBg = &frameImage;
    submit.background = &frameImage;
}

Element& MakeKey(Element& layout, const std::string& key, platform::Vector2 centre, float width) {
    const auto& theme = Theme::ActiveTheme();
    bool enter = key == Util::KeyboardLayout::kEnter;
    bool del = key == Util::KeyboardLayout::kDelete;
    std::string name = enter ? "Key_ENTER" : del ? "Key_DELETE" : "Key_" + key;
    auto& e = layout.AddChild(name);
    e.SetAnchor({0.5f, 1}).SetSize({width, KeyboardBuilder::kKeyHeight}).SetPosition(centre);
    // The Enter key draws its face as a child, above the frame of its resting colours.
    Element& faceElement = enter ? e.AddChild("Face") : e;
    if (enter) faceElement.Stretch();
    auto& face = faceElement.AddComponent<platform::Image>(platform::Color::White(), theme.defaultSprite);
    e.AddComponent<platform::Button>();
    e.AddComponent<Controller::ThemeKeyboardController>();
    auto& button = e.AddComponent<Key::KeyboardButton>();
    button.bg = &face;
    if (del) {
        button.keyFunction = KeyFunction::Delete;
        auto& icon = e.AddChild("Icon");
        icon.Stretch();
        std::string glyph;
        platform::Utf::AppendUtf8(glyph, kBackspaceGlyph);
        auto& iconText = icon.AddComponent<platform::Text>(glyph, 60, theme.keyboardKeyTextDefault);
        iconText.iconFont = "MaterialIcons";
        return e;
    }
    auto& labelElement = e.AddChild("Label");
    labelElement.Stretch(4, 4, 0, 0);
    auto& label = labelElement.AddComponent<platform::Text>(enter ? "Guess" : key, 56, theme.keyboardKeyTextDefault);
    label.bold = true;
    button.text = &label;
    if (enter) {
        MakeEnter(e, button, face, label);
    } else {
        button.keyFunction = KeyFunction::Type;
        std::u16string letter = platform::Utf::ToUtf16(key);
        button._char = letter.empty() ? 0 : letter[0];
    }
    return e;
}
// The friend-word popup's keys type into the popup instead of the level.
void ForFriendWord(Element& key) {
    auto* button = key.GetComponent<Key::KeyboardButton>();
    if (!button) return;
    button->keyFunction =
        button->keyFunction == KeyFunction::Delete ? KeyFunction::DeleteForChallenge : KeyFunction::TypeForChallenge;
    button->onElsewherePress = [](Key::KeyboardButton& pressed) {
        auto* panel = Controller::ShareFriendPanelController::instance;
        if (!panel) return;
        if (pressed.keyFunction == KeyFunction::DeleteForChallenge) panel->DeleteForChallenge();
        else panel->OnclickForType(pressed._char);
    };
}
}  // namespace

std::vector<Element*> KeyboardBuilder::Build(Element& container, Mode mode) {
    std::vector<Element*> layouts;
    float width = container.size().x;
    for (auto code : Util::Languages::kCodes) {
        auto layout = Util::KeyboardLayout::Load(std::string(code));
        auto& root = container.AddChild("Layout_" + std::string(code));
        root.Stretch();
        // One key unit fits the widest row.
        float unit = 1e9f;
        for (auto& row : layout.rows) {
            float units = 0;
            for (auto& k : row) units += Units(k);
            float gaps = kGap * (row.size() - 1);
            unit = std::min(unit, (width - 2 * kSideMargin - gaps) / units);
        }
        for (size_t r = 0; r < layout.rows.size(); ++r) {
            auto row = layout.rows[r];
            // The friend-word keyboard has no Enter: its row is centred without one.
            if (mode != Mode::Game) std::erase(row, std::string(Util::KeyboardLayout::kEnter));
            float rowWidth = kGap * (row.size() - 1);
            int functionKeys = 0;
            for (auto& k : row) {
                rowWidth += Units(k) * unit;
                if (k == Util::KeyboardLayout::kEnter || k == Util::KeyboardLayout::kDelete) ++functionKeys;
            }
            // Enter and Delete take the room a short row leaves, so the
            // submit indicator's warning has space to be read.
            const bool widen = mode == Mode::Game && functionKeys > 0;
            const float extra = widen ? (width - 2 * kSideMargin - rowWidth) / functionKeys : 0;
            if (widen) rowWidth = width - 2 * kSideMargin;
            float x = -rowWidth / 2;
            float y = -(kKeyHeight / 2) - r * (kKeyHeight + kGap + 6);
            for (auto& k : row) {
                const bool function = k == Util::KeyboardLayout::kEnter || k == Util::KeyboardLayout::kDelete;
                float w = Units(k) * unit + (function ? extra : 0);
                auto& key = MakeKey(root, k, {x + w / 2, y}, w);
                if (mode == Mode::FriendWord) ForFriendWord(key);
                x += w + kGap;
            }
        }
        root.SetActive(false);
        layouts.push_back(&root);
    }
    return layouts;
}

}  // namespace Scripts::Builder
