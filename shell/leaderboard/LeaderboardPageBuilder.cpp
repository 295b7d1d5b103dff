#include "shell/leaderboard/LeaderboardPageBuilder.h"

#include <string>

#include "online/LeaderboardController.h"
#include "online/LeaderboardPanel.h"
#include "online/LeaderboardRankUserPanel.h"
#include "platform/Element.h"
#include "platform/Utf.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Mask.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"
#include "shell/leaderboard/LeaderboardStyle.h"
#include "shell/screens/PlaceholderScreenBuilder.h"

namespace Scripts::Builder {

using platform::Element;
using platform::Sprite;
using platform::Text;
using Style = LeaderboardStyle;
using Theme::ThemeCatalog;

namespace {
constexpr char32_t kMedalGlyph = 0xE7AF;  // star
constexpr float kListTop = -420, kListBottom = 250;
constexpr float kRowWidth = 960;

// A half of the view switch: its label in the text colour, and again in
// the colour read on the marker (shown while this view is chosen).
platform::Button& SwitchButton(Element& parent, const char* name, const char* key, float left) {
    auto& e = parent.AddChild(name);
    e.SetAnchors({left, 0}, {left + 0.5f, 1});
    e.AddComponent<platform::Image>(platform::Color(0, 0, 0, 0));  // takes the tap
    for (auto [labelName, colours] : {std::pair{"Label", ThemeCatalog::PrimaryText()}, std::pair{"LabelOn", Style::OnAccent()}}) {
        auto& label = Style::Label(e, labelName, key, 40, colours);
        label.bold = true;
        label.element().Stretch(20, 20, 0, 0);
    }
    return e.AddComponent<platform::Button>();
}

void MarkChosen(platform::Button& half, bool chosen) {
    half.element().Find("Label")->SetActive(!chosen);
    half.element().Find("LabelOn")->SetActive(chosen);
}
}  // namespace

Controller::LeaderboardRankUserPanel& LeaderboardPageBuilder::BuildRow(Element& parent, const char* name,
                                                                       bool withMedal) {
    auto& row = parent.AddChild(name);
    row.SetAnchor({0.5f, 1}).SetPivot({0.5f, 1}).SetSize({kRowWidth, kRowHeight});
    Style::Themed(row, ThemeCatalog::PanelBackground(), Sprite::Rounded("leaderboard_row", 32));
    row.GetComponent<platform::Image>()->raycastTarget = false;
    auto& panel = row.AddComponent<Controller::LeaderboardRankUserPanel>();

    auto& rank = row.AddChild("Rank");
    rank.SetAnchors({0, 0}, {0, 1}).SetPivot({0, 0.5f}).SetSize({130, 0}).SetPosition({20, 0});
    panel.rank = &Style::ThemedText(rank, "", 42, ThemeCatalog::SecondaryText());
    panel.rank->bold = true;
    panel.rank->autoSize = true;
    if (withMedal) {
        auto& medal = row.AddChild("Medal");
        medal.SetAnchor({0, 0.5f}).SetSize({80, 80}).SetPosition({75, 0});
        auto& image = medal.AddComponent<platform::Image>(platform::Color::White(), Sprite::Circle("medal"));
        image.raycastTarget = false;
        auto& glyph = medal.AddChild("Icon");
        glyph.Stretch();
        auto& icon = glyph.AddComponent<Text>(platform::Utf::FromCodePoint(kMedalGlyph), 50, platform::Color::White());
        icon.iconFont = "MaterialIcons";
        medal.SetActive(false);
        panel.rankImage = &image;
    }
    auto& nameElement = row.AddChild("Name");
    nameElement.Stretch(160, 220, 0, 0);
    panel.displayName = &Style::ThemedText(nameElement, "", 42, ThemeCatalog::PrimaryText());
    panel.displayName->alignment = Text::Align::Left;
    panel.displayName->wrap = false;
    panel.displayName->autoSize = true;
    panel.displayName->minFontSize = 26;
    panel.displayName->richText = false;
    auto& score = row.AddChild("Score");
    score.SetAnchors({1, 0}, {1, 1}).SetPivot({1, 0.5f}).SetSize({200, 0}).SetPosition({-30, 0});
    panel.score = &Style::ThemedText(score, "", 44, ThemeCatalog::PrimaryText());
    panel.score->bold = true;
    panel.score->alignment = Text::Align::Right;
    panel.score->autoSize = true;
    return panel;
}

LeaderboardPageBuilder::Page LeaderboardPageBuilder::Build(Element& pages) {
    Page out;
    auto base = PlaceholderScreenBuilder::BuildPage(pages, Controller::LeaderboardPanel::kPageId, "leaderboard_title");
    Element& root = *base.root;
    out.root = &root;
    auto& panel = root.AddComponent<Controller::LeaderboardPanel>();
    out.panel = &panel;

    // The view switch: a track, the marker under the chosen view, two buttons.
    auto& viewSwitch = root.AddChild("ViewSwitch");
    viewSwitch.SetAnchor({0.5f, 1}).SetSize({kRowWidth, 120}).SetPosition({0, -240});
    Style::Themed(viewSwitch, ThemeCatalog::HeaderButton(), Sprite::Rounded("leaderboard_switch", 60));
    auto& marker = viewSwitch.AddChild("Marker");
    Style::Themed(marker, ThemeCatalog::Accent(), Sprite::Rounded("leaderboard_marker", 52));
    marker.GetComponent<platform::Image>()->raycastTarget = false;
    marker.SetAnchors({0, 0}, {0.5f, 1}).SetSize({-16, -16});
    panel.toggleMarker = &marker;
    panel.allTimeToggle = &SwitchButton(viewSwitch, "AllTime", "leaderboard_all_time", 0);
    panel.periodicToggle = &SwitchButton(viewSwitch, "Periodic", "leaderboard_this_week", 0.5f);
    auto* allTime = panel.allTimeToggle;
    auto* periodic = panel.periodicToggle;
    panel.viewShown = [allTime, periodic](Controller::LeaderboardPanel::View view) {
        MarkChosen(*allTime, view == Controller::LeaderboardPanel::View::Lifetime);
        MarkChosen(*periodic, view == Controller::LeaderboardPanel::View::Periodic);
    };
    panel.SetToggle();
    panel.allTimeToggle->AddListener([] {
        if (auto* c = Controller::LeaderboardController::instance) c->ReceiveTopLifeTimeLeaderBoard();
    });
    panel.periodicToggle->AddListener([] {
        if (auto* c = Controller::LeaderboardController::instance) c->ReceiveTopPeriodicLeaderBoard();
    });

    auto& periodEnd = root.AddChild("PeriodEnd");
    periodEnd.SetAnchor({0.5f, 1}).SetSize({kRowWidth, 60}).SetPosition({0, -345});
    panel.periodEndText = &Style::ThemedText(periodEnd, "", 36, ThemeCatalog::SecondaryText());
    periodEnd.SetActive(false);

    // The rows scroll inside the list's rectangle.
    auto& list = root.AddChild("List");
    list.SetAnchors({0, 0}, {1, 1}).SetPivot({0.5f, 1});
    list.anchoredPosition = {0, kListTop};
    list.sizeDelta = {0, kListTop - kListBottom};
    list.AddComponent<platform::Image>(platform::Color(0, 0, 0, 0));
    list.AddComponent<platform::Mask>().showMaskGraphic = false;
    auto& content = list.AddChild("Content");
    content.SetAnchors({0, 1}, {1, 1}).SetPivot({0.5f, 1}).SetSize({0, 0});
    auto& scroll = list.AddComponent<platform::ScrollView>();
    scroll.content = &content;
    panel.content = &content;
    panel.rowTemplate = &BuildRow(content, "RowTemplate", true);
    panel.rowTemplate->element().SetActive(false);
    panel.makeRow = [](Element& parent) -> Controller::LeaderboardRankUserPanel& {
        // The template is the first child; rows follow it.
        const int index = static_cast<int>(parent.childCount()) - 1;
        auto& row = BuildRow(parent, ("Row_" + std::to_string(index + 1)).c_str(), true);
        row.element().SetPosition({0, -static_cast<float>(index) * (kRowHeight + kRowGap)});
        return row;
    };
    auto* scrollPtr = &scroll;
    panel.rowsShown = [scrollPtr](size_t count) {
        scrollPtr->content->sizeDelta.y = static_cast<float>(count) * (kRowHeight + kRowGap);
        scrollPtr->ScrollToTop();
    };

    auto& empty = Style::Label(root, "EmptyText", "leaderboard_empty", 40, ThemeCatalog::SecondaryText());
    empty.element().SetAnchor({0.5f, 0.5f}).SetSize({900, 200});
    empty.element().SetActive(false);
    panel.emptyText = &empty.element();

    // The player's own row, outlined in the accent colour.
    auto& own = root.AddChild("MyRowFrame");
    own.SetAnchor({0.5f, 0}).SetPivot({0.5f, 0}).SetSize({kRowWidth + 16, kRowHeight + 16}).SetPosition({0, 92});
    Style::Themed(own, ThemeCatalog::Accent(), Sprite::Rounded("leaderboard_own_frame", 38));
    own.GetComponent<platform::Image>()->raycastTarget = false;
    auto& ownRow = BuildRow(own, "MyRow", false);
    ownRow.element().SetAnchor({0.5f, 0.5f}).SetPivot({0.5f, 0.5f}).SetPosition({0, 0});
    panel.myLeaderboardPanel = &ownRow;
    panel.ownRowFrame = &own;
    own.SetActive(false);
    return out;
}

}  // namespace Scripts::Builder
