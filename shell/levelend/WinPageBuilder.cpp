#include "shell/levelend/WinPageBuilder.h"

#include "platform/Element.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ParticleSystem.h"
#include "platform/ui/Text.h"
#include "shell/howtoplay/HowToPlayStyle.h"
#include "core/WinPanel.h"
#include "online/ShareManager.h"
#include "ui/AccessibleName.h"
#include "ui/pelmoui/PelmoPageChild.h"

namespace Scripts::Builder {

using platform::Element;
using Style = HowToPlayStyle;
using Theme::ThemeCatalog;

namespace {
constexpr char32_t kShareTextGlyph = 0xE3EC;  // a grid of squares
constexpr char32_t kHomeGlyph = 0xE88A;  // home
constexpr float kFigureWidth = 300;

platform::Text& Centered(Element& parent, const std::string& name, float size, ThemeCatalog::Pair colours,
                         const std::string& key, float y, float height) {
    auto& text = Style::Label(parent, name, size, colours, key);
    text.element().SetAnchors({0, 0.5f}, {1, 0.5f}).SetSize({-120, height}).SetPosition({0, y});
    return text;
}

// One figure of the statistics row: the number over its label.
platform::Text& Figure(Element& row, const std::string& name, const std::string& labelKey, float x) {
    auto& box = row.AddChild(name);
    box.SetAnchor({0.5f, 0.5f}).SetSize({kFigureWidth, 240}).SetPosition({x, 0});
    Style::Panel(box, ThemeCatalog::PanelBackground(), 36);
    auto& number = Style::Label(box, "Value", 84, ThemeCatalog::PrimaryText());
    number.bold = true;
    number.element().SetAnchors({0, 0.45f}, {1, 1});
    auto& label = Style::Label(box, "Label", 34, ThemeCatalog::SecondaryText(), labelKey);
    label.element().SetAnchors({0, 0}, {1, 0.45f}).SetSize({-24, 0});
    label.autoSize = true;
    return number;
}

platform::ParticleSystem& Cannon(Element& parent, const std::string& name, float anchorX, float angle) {
    auto& e = parent.AddChild(name);
    e.SetAnchor({anchorX, 0}).SetSize({10, 10}).SetPosition({0, -40});
    auto& confetti = e.AddComponent<platform::ParticleSystem>();
    confetti.angle = angle;
    confetti.spread = 18;
    confetti.burstCount = 110;
    confetti.speed = {1500, 2600};
    return confetti;
}
}  // namespace

WinPageBuilder::Page WinPageBuilder::Root(Element& parent, const std::string& id) {
    Page out;
    auto& root = parent.AddChild(id);
    root.Stretch();
    out.root = &root;
    root.AddComponent<platform::CanvasGroup>();
    Style::Panel(root, ThemeCatalog::PageBackground(), 0);
    out.panel = &root.AddComponent<Controller::WinPanel>();
    return out;
}

platform::Button& WinPageBuilder::HomeHeader(Element& root) {
    auto& header = root.AddChild("Header");
    header.SetAnchors({0, 1}, {1, 1}).SetPivot({0.5f, 1}).SetSize({0, 160});
    auto& home = Style::IconButton(header, "BackButton", kHomeGlyph);
    home.element().AddComponent<Manager::AccessibleName>("common_home");
    home.element().SetAnchor({0, 0.5f}).SetPosition({40 + 55, 0});
    return home;
}

WinPageBuilder::Page WinPageBuilder::Build(Element& parent) {
    Page out = Root(parent, "Win");
    Element& root = *out.root;
    auto& panel = *out.panel;

    // The part of the page a share would capture.
    auto& photo = root.AddChild("PhotoPos");
    photo.Stretch(0, 0, 520, 200);
    panel.photoPos = &photo;

    auto& title = Style::Label(root, "SuccessText", 110, ThemeCatalog::Accent(), "win_title");
    title.bold = true;
    title.autoSize = true;
    title.element().SetAnchor({0.5f, 0.5f}).SetSize({960, 180}).SetPosition({0, panel.scoreTextAnimationYPosition});
    panel.successText = &title;

    panel.word = &Centered(root, "Word", 56, ThemeCatalog::PrimaryText(), "", 170, 200);
    auto& score = Centered(root, "ScoreText", 72, ThemeCatalog::PrimaryText(), "", -10, 120);
    score.bold = true;
    panel.scoreText = &score;

    auto& figures = root.AddChild("Figures");
    figures.SetAnchors({0, 0.5f}, {1, 0.5f}).SetSize({0, 240}).SetPosition({0, -250});
    panel.wordFoundsText = &Figure(figures, "WordsFound", "words_found", -(kFigureWidth + 30));
    panel.currentStreakText = &Figure(figures, "CurrentStreak", "current_streak", 0);
    panel.bestStreakText = &Figure(figures, "BestStreak", "best_streak", kFigureWidth + 30);

    auto& next = Style::WideButton(root, "NextButton", "win_next_level");
    next.element().SetAnchor({0.5f, 0}).SetPosition({0, 360});
    panel.nextButton = &next;
    Controller::WinPanel* p = &panel;
    next.AddListener([p] { p->NextLevel(); });

    // Home: the header's back button (the device's back key too).
    auto& home = HomeHeader(root);
    panel.homeButton = &home;
    home.AddListener([p] { p->BackHome(); });
    // Share a picture of the result, at the header's other end.
    auto& share = Style::IconButton(*home.element().parent(), "ShareButton", 0xE80D);
    share.element().AddComponent<Manager::AccessibleName>("common_share");
    share.element().SetAnchor({1, 0.5f}).SetPosition({-(40 + 55), 0});
    share.AddListener([p] { p->TakeShareWinPage(); });
    // Share the result as text: a square per letter, no letters.
    auto& shareText = Style::IconButton(*home.element().parent(), "ShareTextButton", kShareTextGlyph);
    shareText.element().AddComponent<Manager::AccessibleName>("share_as_text");
    shareText.element().SetAnchor({1, 0.5f}).SetPosition({-(40 + 55 + 130), 0});
    shareText.AddListener([] { Manager::ShareManager::ShareResultText(); });

    // Confetti over everything, thrown up and inwards from the bottom corners.
    auto& confetti = root.AddChild("Confetti");
    confetti.Stretch();
    panel.confetti = {&Cannon(confetti, "Left", 0.05f, 72), &Cannon(confetti, "Right", 0.95f, 108)};

    out.page = &root.AddComponent<PelmoUI::PelmoPageChild>();
    out.page->id = "Win";
    return out;
}

}  // namespace Scripts::Builder
