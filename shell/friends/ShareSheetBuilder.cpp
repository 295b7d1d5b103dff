#include "shell/friends/ShareSheetBuilder.h"

#include "platform/Element.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/friends/ShareSheetPanel.h"
#include "shell/howtoplay/HowToPlayStyle.h"
#include "ui/LocalizedText.h"
#include "ui/ThemeCatalog.h"
#include "ui/pelmoui/FullScreenPanel.h"

namespace Scripts::Builder {

using platform::Element;
using Style = HowToPlayStyle;
using Theme::ThemeCatalog;

namespace {
constexpr float kRowHeight = 130;
constexpr float kRowGap = 18;
constexpr float kFirstRowY = -400;   // the first row's top, from the panel's top
constexpr float kPanelBase = 580;    // title, preview and result around the rows

struct Target {
    const char* id;
    const char* labelKey;  // empty: the label is the service's own name
    const char* name;
};
const Target kTargets[] = {
    {platform::DesktopShareSheet::kClipboard, "share_target_clipboard", ""},
    {platform::DesktopShareSheet::kPictures, "share_target_pictures", ""},
    {platform::DesktopShareSheet::kEmail, "share_target_email", ""},
    {platform::DesktopShareSheet::kWhatsapp, "", "WhatsApp"},
    {platform::DesktopShareSheet::kTwitter, "", "X"},
};

platform::Button& Row(Element& panel, const std::string& name, const char* key, const char* label, float y) {
    auto& e = panel.AddChild(name);
    e.SetAnchors({0, 1}, {1, 1}).SetPivot({0.5f, 1}).SetSize({-100, kRowHeight}).SetPosition({0, y});
    Style::Panel(e, ThemeCatalog::HeaderButton(), kRowHeight / 2);
    auto& text = Style::Label(e, "Label", 48, ThemeCatalog::PrimaryText(), key ? key : "");
    if (!key || !*key) text.text = label;
    text.bold = true;
    text.element().Stretch(40, 40, 0, 0);
    return e.AddComponent<platform::Button>();
}
}  // namespace

Controller::ShareSheetPanel& ShareSheetBuilder::Build(Element& canvas) {
    auto& root = canvas.AddChild("ShareSheet");
    root.Stretch();
    root.AddComponent<platform::Image>(platform::Color(0, 0, 0, 0.6f));
    auto& sheet = root.AddComponent<Controller::ShareSheetPanel>();

    const int rows = static_cast<int>(std::size(kTargets)) + 1;
    const float height = kPanelBase + rows * (kRowHeight + kRowGap);
    auto& panel = root.AddChild("Panel");
    panel.SetAnchors({0, 0}, {1, 0}).SetPivot({0.5f, 0}).SetSize({-60, height}).SetPosition({0, 30});
    Style::Panel(panel, ThemeCatalog::PanelBackground(), Style::kPanelRadius);
    sheet.panel = &panel;

    auto& title = Style::Label(panel, "Title", 60, ThemeCatalog::PrimaryText(), "common_share");
    title.bold = true;
    title.element().SetAnchors({0, 1}, {1, 1}).SetPivot({0.5f, 1}).SetSize({-100, 100}).SetPosition({0, -40});

    auto& preview = Style::Label(panel, "Preview", 36, ThemeCatalog::SecondaryText());
    preview.element().SetAnchors({0, 1}, {1, 1}).SetPivot({0.5f, 1}).SetSize({-120, 230}).SetPosition({0, -150});
    preview.autoSize = true;
    preview.minFontSize = 20;
    sheet.previewText = &preview;

    float y = kFirstRowY;
    sheet.firstRowY = kFirstRowY;
    sheet.rowStep = kRowHeight + kRowGap;
    sheet.panelBaseHeight = kPanelBase;
    Controller::ShareSheetPanel* s = &sheet;
    for (const auto& target : kTargets) {
        auto& button = Row(panel, std::string("Target_") + target.id, target.labelKey, target.name, y);
        std::string id = target.id;
        button.AddListener([s, id] { s->Choose(id); });
        sheet.targetButtons.emplace_back(id, &button);
        y -= kRowHeight + kRowGap;
    }
    auto& cancel = Row(panel, "CancelButton", "common_close", "", y);
    cancel.AddListener([s] { s->Choose(""); });
    sheet.cancelButton = &cancel;

    auto& result = Style::Label(panel, "Result", 38, ThemeCatalog::PrimaryText());
    result.element().SetAnchors({0, 0}, {1, 0}).SetPivot({0.5f, 0}).SetSize({-100, 140}).SetPosition({0, 20});
    result.autoSize = true;
    result.minFontSize = 18;
    sheet.resultText = &result;

    auto& fullScreen = root.AddComponent<PelmoUI::FullScreenPanel>();
    fullScreen.back = fullScreen.leave = [s] { s->Dismiss(); };
    root.SetActive(false);
    sheet.Install();
    return sheet;
}

}  // namespace Scripts::Builder
