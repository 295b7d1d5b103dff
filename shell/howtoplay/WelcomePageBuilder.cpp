#include "shell/howtoplay/WelcomePageBuilder.h"

#include "ui/AccessibleName.h"

#include "core/Tile.h"
#include "platform/Element.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "shell/howtoplay/HowToPlayManager.h"
#include "shell/howtoplay/HowToPlayPageBuilder.h"
#include "shell/howtoplay/HowToPlayStyle.h"
#include "ui/pelmoui/FullScreenPanel.h"

namespace Scripts::Builder {

using platform::Element;
using Theme::ThemeCatalog;

namespace {
constexpr char32_t kBackGlyph = 0xE5C4;
constexpr float kTileSize = 140;
// One coloured tile per word, in the order of the legend lines below them.
constexpr int kColouredColumn[3] = {1, 3, 0};
constexpr TileStatus kColouredStatus[3] = {TileStatus::FoundWrongPosition, TileStatus::NotFound,
                                           TileStatus::FoundRightPosition};

platform::Text& TextAt(Element& root, const std::string& name, float top, float height, float size,
                       ThemeCatalog::Pair colours, const std::string& key = {}) {
    auto& text = HowToPlayStyle::Label(root, name, size, colours, key);
    text.element().SetAnchors({0, 1}, {1, 1}).SetPivot({0.5f, 1}).SetSize({-160, height}).SetPosition({0, -top});
    text.autoSize = true;
    text.minFontSize = 24;
    return text;
}
}  // namespace

Manager::HowToPlayManager& WelcomePageBuilder::Build(Element& parent, Element& managers) {
    auto& root = parent.AddChild(kRootName);
    root.Stretch();
    root.AddComponent<platform::CanvasGroup>();
    HowToPlayStyle::Panel(root, ThemeCatalog::PageBackground(), 0);
    auto& manager = managers.AddComponent<Manager::HowToPlayManager>();
    manager.page = &root;

    auto& title = TextAt(root, "Title", 30, 100, 60, ThemeCatalog::PrimaryText(), "how_to_play_title");
    title.bold = true;
    manager.BackButton = &HowToPlayStyle::IconButton(root, "BackButton", kBackGlyph);
    manager.BackButton->element().AddComponent<Manager::AccessibleName>("a11y_back");
    manager.BackButton->element().SetAnchor({0, 1}).SetPosition({40 + 55, -(25 + 55)});
    Manager::HowToPlayManager* m = &manager;
    manager.BackButton->AddListener([m] { m->Close(); });

    manager.WelcomeText = &TextAt(root, "WelcomeText", 190, 110, 72, ThemeCatalog::PrimaryText(), "how_to_play_welcome");
    manager.WelcomeText->bold = true;
    TextAt(root, "Intro", 310, 150, 42, ThemeCatalog::SecondaryText(), "how_to_play_intro");

    platform::Text** infos[3] = {&manager.info1, &manager.info2, &manager.info3};
    for (int word = 0; word < 3; ++word) {
        float top = 520 + word * 360;
        auto tiles = HowToPlayPageBuilder::TileRow(root, "Word" + std::to_string(word + 1), top, kTileSize);
        for (int col = 0; col < 5; ++col) {
            tiles[col]->status = col == kColouredColumn[word] ? kColouredStatus[word] : TileStatus::NotPlayed;
            manager._tiles.push_back(tiles[col]);
        }
        auto& info = TextAt(root, "Info" + std::to_string(word + 1), top + kTileSize + 30, 150, 42,
                            ThemeCatalog::PrimaryText());
        *infos[word] = &info;
    }

    // Opened from the settings, back and a link close it; on the first
    // start it is left only through its play button, and a link waits for it.
    auto& panel = root.AddComponent<PelmoUI::FullScreenPanel>();
    panel.back = panel.leave = [m] {
        if (m->isFromSettings()) m->Close();
    };
    panel.holds = [m] { return !m->isFromSettings(); };

    manager.PlayButton = &HowToPlayStyle::WideButton(root, "PlayButton", "tutorial_start_playing");
    manager.PlayButton->element().SetAnchor({0.5f, 0}).SetPivot({0.5f, 0}).SetPosition({0, 110});
    root.SetActive(false);
    return manager;
}

}  // namespace Scripts::Builder
