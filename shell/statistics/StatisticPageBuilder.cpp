#include "shell/statistics/StatisticPageBuilder.h"

#include <string>

#include "platform/Element.h"
#include "platform/Utf.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/AccessibleName.h"
#include "ui/LocalizedText.h"
#include "core/StatisticManager.h"
#include "ui/ThemeCatalog.h"
#include "ui/ThemeImageController.h"
#include "ui/ThemeRightPlaceImage.h"
#include "online/ShareManager.h"
#include "ui/ThemeTextController.h"
#include "shell/screens/PlaceholderScreenBuilder.h"
#include "shell/statistics/ChartBar.h"
#include "shell/statistics/DonutChart.h"
#include "shell/statistics/DonutChartOption.h"
#include "shell/statistics/LineChart.h"
#include "shell/statistics/LineChartOption.h"
#include "shell/statistics/RadialLayout.h"

namespace Scripts::Builder {

using platform::Color;
using platform::Element;
using platform::Sprite;
using platform::Text;
using Theme::ThemeCatalog;

namespace {
constexpr char32_t kBarChartGlyph = 0xE26B;    // bar_chart
constexpr char32_t kDonutChartGlyph = 0xE917;  // donut_large
constexpr char32_t kShareGlyph = 0xE80D;       // share
constexpr char32_t kResetGlyph = 0xE5D5;       // refresh
constexpr char32_t kCoinGlyph = 0xE263;        // monetization_on
constexpr char32_t kShareTextGlyph = 0xE3EC;   // grid_on
constexpr float kCardWidth = 310, kCardHeight = 200, kCardGap = 25;
constexpr float kChartAreaWidth = 900, kChartAreaHeight = 600;
constexpr float kColumnWidth = 96, kColumnHeight = 440, kColumnBottom = 64;
constexpr float kRingSize = 430, kRingThickness = 92;

void Themed(Element& e, ThemeCatalog::Pair colours, Sprite sprite = {}) {
    if (sprite.name.empty()) e.AddComponent<platform::Image>(colours.light);
    else e.AddComponent<platform::Image>(colours.light, std::move(sprite));
    e.AddComponent<Theme::ThemeImageController>(colours.list());
}

Text& ThemedText(Element& e, const std::string& text, float size, ThemeCatalog::Pair colours) {
    auto& t = e.AddComponent<Text>(text, size, colours.light);
    e.AddComponent<Theme::ThemeTextController>(colours.list());
    return t;
}

Text& Label(Element& parent, const char* name, const char* key, float size, ThemeCatalog::Pair colours) {
    auto& e = parent.AddChild(name);
    auto& t = ThemedText(e, "", size, colours);
    t.autoSize = true;
    t.minFontSize = 20;
    e.AddComponent<Manager::LocalizedText>(key);
    return t;
}

// Dark text on the accent face in both themes.
ThemeCatalog::Pair OnAccent() { return {ThemeCatalog::PageBackground().dark, ThemeCatalog::PrimaryText().light}; }

ThemeCatalog::Pair CoinColour() { return {Color::FromHex("#F5B93B"), Color::FromHex("#F0A922")}; }

// One result card: the number above its label.
Text& Card(Element& parent, const char* name, const char* key, float x, float y) {
    auto& card = parent.AddChild(name);
    card.SetAnchor({0.5f, 1}).SetPivot({0.5f, 1}).SetSize({kCardWidth, kCardHeight}).SetPosition({x, y});
    Themed(card, ThemeCatalog::PanelBackground(), Sprite::Rounded("stat_card", 32));
    auto& number = card.AddChild("Number");
    number.Stretch(10, 10, 80, 10);
    auto& text = ThemedText(number, "-", 76, ThemeCatalog::PrimaryText());
    text.bold = true;
    text.autoSize = true;
    auto& label = Label(card, "Label", key, 34, ThemeCatalog::SecondaryText());
    label.element().Stretch(14, 14, 14, 120);
    return text;
}

platform::Button& WideButton(Element& parent, const char* name, char32_t glyph, ThemeCatalog::Pair colours,
                             ThemeCatalog::Pair textColours, float x) {
    auto& e = parent.AddChild(name);
    e.SetAnchor({0.5f, 0}).SetPivot({0.5f, 0}).SetSize({460, 130}).SetPosition({x, 90});
    Themed(e, colours, Sprite::Rounded(std::string(name) + "_face", 65));
    auto& icon = e.AddChild("Icon");
    icon.SetAnchor({0, 0.5f}).SetSize({80, 80}).SetPosition({70, 0});
    ThemedText(icon, platform::Utf::FromCodePoint(glyph), 60, textColours).iconFont = "MaterialIcons";
    return e.AddComponent<platform::Button>();
}

Statistic::LineChart& BuildLineChart(Element& area) {
    auto& root = area.AddChild("LineChart");
    root.Stretch();
    auto& chart = root.AddComponent<Statistic::LineChart>();
    const float step = kChartAreaWidth / 6;
    for (int i = 0; i < 6; ++i) {
        auto& slot = root.AddChild("Option" + std::to_string(i + 1));
        slot.SetAnchors({0, 0}, {0, 1}).SetPivot({0.5f, 0.5f}).SetSize({step, 0}).SetPosition({step * (i + 0.5f), 0});
        auto& column = slot.AddChild("Line");
        column.SetAnchor({0.5f, 0}).SetPivot({0.5f, 0}).SetSize({kColumnWidth, kColumnHeight}).SetPosition({0, kColumnBottom});
        Themed(column, ThemeCatalog::HeaderButton(), Sprite::Rounded("chart_track", 24));
        auto& bar = column.AddChild("Bar");
        bar.AddComponent<platform::Image>(ThemeCatalog::Accent().light, Sprite::Rounded("chart_bar", 24));
        bar.AddComponent<Theme::ThemeRightPlaceImage>();
        auto& chartBar = bar.AddComponent<Statistic::ChartBar>();
        auto& number = column.AddChild("Number");
        number.SetAnchor({0.5f, 0}).SetPivot({0.5f, 0}).SetSize({150, 56});
        auto& numberText = ThemedText(number, "0", 40, ThemeCatalog::PrimaryText());
        numberText.bold = true;
        // A large count shrinks on its one line rather than breaking between digits.
        numberText.wrap = false;
        numberText.autoSize = true;
        numberText.minFontSize = 16;
        auto& order = slot.AddChild("Order");
        order.SetAnchor({0.5f, 0}).SetPivot({0.5f, 0}).SetSize({step, 56}).SetPosition({0, 0});
        auto& orderText = ThemedText(order, std::to_string(i + 1), 40, ThemeCatalog::SecondaryText());
        orderText.bold = true;

        auto& option = slot.AddComponent<Statistic::LineChartOption>();
        option.orderText = &orderText;
        option.numberText = &numberText;
        option.numberTextRectTransform = &number;
        option.lineRectTransform = &column;
        option.scrollbarLine = &chartBar;
        chart.options.push_back(&option);
    }
    return chart;
}

Statistic::DonutChart& BuildDonutChart(Element& area) {
    static const char* kSliceColours[6] = {"#7FB4F5", "#88BE9B", "#F5CC7F", "#F19C79", "#A5A1E0", "#75D3CA"};
    auto& root = area.AddChild("DonutChart");
    root.SetSize({kRingSize, kRingSize});
    auto& chart = root.AddComponent<Statistic::DonutChart>();
    chart.ChartRectTransform = &root;
    auto& track = root.AddChild("Track");
    track.Stretch();
    Themed(track, ThemeCatalog::HeaderButton(), Sprite::Ring("donut_track", kRingThickness));
    for (int i = 0; i < 6; ++i) {
        auto& slot = root.AddChild("Option" + std::to_string(i + 1));
        slot.Stretch();
        auto& slice = slot.AddChild("Slice");
        slice.Stretch();
        auto& image = slice.AddComponent<platform::Image>(Color::FromHex(kSliceColours[i]),
                                                          Sprite::Ring("donut_slice", kRingThickness));
        image.type = platform::Image::Type::Filled;
        image.fillMethod = platform::Image::FillMethod::Radial360;
        image.fillOrigin = 2;          // from the top
        image.fillClockwise = true;
        image.fillAmount = 0;
        image.raycastTarget = false;
        auto& labels = slice.AddChild("Labels");
        labels.Stretch();
        auto& radial = labels.AddComponent<Statistic::RadialLayout>();
        auto& number = labels.AddChild("Number");
        number.SetSize({110, 56});
        auto& numberText = ThemedText(number, "", 40, ThemeCatalog::PrimaryText());
        numberText.bold = true;
        numberText.wrap = false;
        numberText.autoSize = true;
        numberText.minFontSize = 16;

        auto& option = slot.AddComponent<Statistic::DonutChartOption>();
        option.numberText = &numberText;
        option._optionImage = &image;
        option._radialLayout = &radial;
        chart.options.push_back(&option);
    }
    // In the ring's hole, which colour is which number of guesses.
    auto& legend = root.AddChild("Legend");
    legend.SetSize({210, 120});
    for (int i = 0; i < 6; ++i) {
        auto& chip = legend.AddChild("Guess" + std::to_string(i + 1));
        chip.SetAnchor({0.5f, 0.5f}).SetSize({52, 52}).SetPosition({-70.0f + 70.0f * (i % 3), i < 3 ? 32.0f : -32.0f});
        chip.AddComponent<platform::Image>(Color::FromHex(kSliceColours[i]), Sprite::Circle("legend_chip")).raycastTarget = false;
        auto& digit = chip.AddChild("Order");
        digit.Stretch();
        ThemedText(digit, std::to_string(i + 1), 30, {ThemeCatalog::PageBackground().dark, ThemeCatalog::PageBackground().dark}).bold = true;
    }
    return chart;
}
}  // namespace

StatisticPageBuilder::Page StatisticPageBuilder::Build(Element& pages, Element& host) {
    Page out;
    auto base = PlaceholderScreenBuilder::BuildPage(pages, Manager::StatisticManager::kPageId, "statistics_title");
    Element& root = *base.root;
    out.root = &root;
    auto& stats = host.AddComponent<Manager::StatisticManager>();
    out.manager = &stats;

    // The shared picture spans the cards and the chart.
    auto& topLeft = root.AddChild("ShareTopLeft");
    topLeft.SetAnchor({0, 1}).SetSize({0, 0}).SetPosition({40, -176});
    auto& bottomRight = root.AddChild("ShareBottomRight");
    bottomRight.SetAnchor({1, 1}).SetSize({0, 0}).SetPosition({-40, -1530});
    stats.topLeft = &topLeft;
    stats.bottomRight = &bottomRight;

    const float dx = kCardWidth + kCardGap, top = -200, row = kCardHeight + kCardGap;
    stats.wordGuessedText = &Card(root, "Played", "statistics_played", -dx, top);
    stats.winRateText = &Card(root, "WinRate", "statistics_win_rate", 0, top);
    stats.winLevelCountText = &Card(root, "WordsFound", "words_found", dx, top);
    stats.averageGuessText = &Card(root, "Average", "statistics_average", -dx, top - row);
    stats.currentStreakText = &Card(root, "CurrentStreak", "current_streak", 0, top - row);
    stats.bestStreakText = &Card(root, "BestStreak", "best_streak", dx, top - row);

    // Chart panel: title, switch, and the two charts over each other.
    auto& panel = root.AddChild("ChartPanel");
    panel.SetAnchor({0.5f, 1}).SetPivot({0.5f, 1}).SetSize({980, 820}).SetPosition({0, top - 2 * row - 10});
    Themed(panel, ThemeCatalog::PanelBackground(), Sprite::Rounded("chart_panel", 40));
    auto& title = Label(panel, "Title", "statistics_distribution", 44, ThemeCatalog::PrimaryText());
    title.bold = true;
    title.alignment = Text::Align::Left;
    title.element().SetAnchors({0, 1}, {1, 1}).SetPivot({0.5f, 1}).SetSize({-220, 110}).SetPosition({-70, -24});
    auto& toggle = panel.AddChild("ChartToggleButton");
    toggle.SetAnchor({1, 1}).SetSize({110, 110}).SetPosition({-85, -79});
    Themed(toggle, ThemeCatalog::HeaderButton(), Sprite::Circle("chart_toggle"));
    toggle.AddComponent<Manager::AccessibleName>("statistics_distribution");
    stats.chartToggleButton = &toggle.AddComponent<platform::Button>();
    auto& toggleIcon = toggle.AddChild("Icon");
    toggleIcon.Stretch();
    auto& toggleGlyph =
        ThemedText(toggleIcon, platform::Utf::FromCodePoint(kDonutChartGlyph), 64, ThemeCatalog::PrimaryText());
    toggleGlyph.iconFont = "MaterialIcons";
    stats.chartToggleButtonImage = &toggleGlyph;
    stats.lineChartSprite = platform::Utf::FromCodePoint(kBarChartGlyph);
    stats.donutChartSprite = platform::Utf::FromCodePoint(kDonutChartGlyph);

    auto& area = panel.AddChild("ChartArea");
    area.SetAnchor({0.5f, 0}).SetPivot({0.5f, 0}).SetSize({kChartAreaWidth, kChartAreaHeight}).SetPosition({0, 40});
    stats.lineChart = &BuildLineChart(area);
    stats.donutChart = &BuildDonutChart(area);
    stats.donutChart->element().SetActive(false);
    auto& noData = Label(area, "NoData", "statistics_no_data", 44, ThemeCatalog::SecondaryText());
    noData.element().Stretch(60, 60, 120, 120);
    noData.element().SetActive(false);
    stats.noDataText = &noData;

    // Reset (asks first) and share (with its reward).
    auto& reset = WideButton(root, "ResetButton", kResetGlyph, ThemeCatalog::HeaderButton(),
                              ThemeCatalog::PrimaryText(), -250);
    auto& resetLabel = Label(reset.element(), "Label", "statistics_reset", 44, ThemeCatalog::PrimaryText());
    resetLabel.element().Stretch(120, 30, 0, 0);
    resetLabel.bold = true;
    auto* statsPtr = &stats;
    reset.AddListener([statsPtr] { statsPtr->OpenResetStatisticPopup(); });
    out.resetButton = &reset.element();

    auto& share = WideButton(root, "ShareButton", kShareGlyph, ThemeCatalog::Accent(), OnAccent(), 250);
    stats.shareButton = &share;
    auto& shareLabel = Label(share.element(), "Label", "common_share", 44, OnAccent());
    shareLabel.element().Stretch(120, 190, 0, 0);
    shareLabel.bold = true;
    auto& cost = share.element().AddChild("Cost");
    cost.SetAnchor({1, 0.5f}).SetSize({100, 70}).SetPosition({-135, 0});
    auto& costText = ThemedText(cost, "+25", 40, OnAccent());
    costText.bold = true;
    costText.alignment = Text::Align::Right;
    stats.shareCostText = &costText;
    auto& coin = share.element().AddChild("Coin");
    coin.SetAnchor({1, 0.5f}).SetSize({60, 60}).SetPosition({-50, 0});
    ThemedText(coin, platform::Utf::FromCodePoint(kCoinGlyph), 56, CoinColour()).iconFont = "MaterialIcons";
    // The last finished level as text, at the header's right end.
    auto& shareText = root.Find("Header")->AddChild("ShareTextButton");
    shareText.SetAnchor({1, 0.5f}).SetSize({110, 110}).SetPosition({-(40 + 55), 0});
    Themed(shareText, ThemeCatalog::HeaderButton(), Sprite::Circle("ShareTextButton"));
    shareText.AddComponent<Manager::AccessibleName>("share_as_text");
    shareText.AddComponent<platform::Button>().AddListener([] { Manager::ShareManager::ShareResultText(); });
    auto& shareTextIcon = shareText.AddChild("Icon");
    shareTextIcon.Stretch();
    ThemedText(shareTextIcon, platform::Utf::FromCodePoint(kShareTextGlyph), 60, ThemeCatalog::PrimaryText()).iconFont =
        "MaterialIcons";
    stats.shareTextButton = &shareText;
    // Hard-mode wins, under the chart.
    auto& hardWinsElement = root.AddChild("HardModeWins");
    auto& hardWins = ThemedText(hardWinsElement, "", 34, ThemeCatalog::SecondaryText());
    hardWins.element().SetAnchor({0.5f, 1}).SetPivot({0.5f, 1}).SetSize({980, 50}).SetPosition({0, top - 2 * row - 10 - 820 - 24});
    stats.hardModeWinsText = &hardWins;

    auto& reward = Label(root, "ShareReward", "statistics_share_reward", 32, ThemeCatalog::SecondaryText());
    reward.element().SetAnchor({0.5f, 0}).SetPivot({0.5f, 0}).SetSize({460, 60}).SetPosition({250, 236});
    return out;
}

}  // namespace Scripts::Builder
