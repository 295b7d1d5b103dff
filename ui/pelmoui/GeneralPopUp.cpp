#include "ui/pelmoui/GeneralPopUp.h"

#include "platform/Element.h"
#include "platform/ElementTweens.h"
#include "platform/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/LocalizationManager.h"
#include "ui/ThemeImageController.h"
#include "ui/ThemeManager.h"

namespace PelmoUI {

namespace tw = platform::tweens;

namespace {
std::string Localized(const char* key, const char* fallback) {
    auto* l10n = Scripts::Manager::LocalizationManager::instance;
    std::string value = l10n ? l10n->GetLocalizedValue(key) : std::string();
    return value.empty() ? fallback : value;
}
void SetText(platform::Text* text, const std::string& value) {
    if (text) text->text = value;
}
}  // namespace

void GeneralPopUp::OnAwake() {
    if (Panel) Panel->element().SetActive(false);
    if (InnerPanel) {
        auto p = InnerPanel->localPosition();
        firstLocalPosition = {p.x, p.y};
        InnerPanel->SetLocalPosition({p.x, p.y + kSlideDistance, p.z});
    }
    TransparentFirstColor = {0, 0, 0, 0};
}

GeneralPopUp& GeneralPopUp::SetMessage(const std::string& message) {
    SetText(PopUpText, message);
    return *this;
}
GeneralPopUp& GeneralPopUp::SeTYesButtonText(const std::string& text) {
    yesText_ = text;
    SetText(YesButtonText, text);
    return *this;
}
GeneralPopUp& GeneralPopUp::SeTNoButtonText(const std::string& text) {
    noText_ = text;
    SetText(NoButtonText, text);
    return *this;
}
GeneralPopUp& GeneralPopUp::SeTOKButtonText(const std::string& text) {
    okText_ = text;
    SetText(OKButtonText, text);
    return *this;
}
GeneralPopUp& GeneralPopUp::SetIsConfirm(bool isConfirm) {
    IsConfirm = isConfirm;
    if (YesNoPanel) YesNoPanel->SetActive(isConfirm);
    if (OKButton) OKButton->element().SetActive(!isConfirm);
    return *this;
}
GeneralPopUp& GeneralPopUp::OnCloseButtonClicked(Action action) {
    CloseButtonClickAction = std::move(action);
    return *this;
}
GeneralPopUp& GeneralPopUp::OnNegativeButtonClicked(Action action) {
    NegativeButtonClickAction = std::move(action);
    return *this;
}
GeneralPopUp& GeneralPopUp::OnPositiveButtonClicked(Action action) {
    PositiveButtonClickAction = std::move(action);
    return *this;
}

void GeneralPopUp::FillDefaultTexts() {
    SetText(OKButtonText, okText_.empty() ? Localized("common_ok", "OK") : okText_);
    SetText(YesButtonText, yesText_.empty() ? Localized("common_yes", "Yes") : yesText_);
    SetText(NoButtonText, noText_.empty() ? Localized("common_no", "No") : noText_);
}

platform::Color GeneralPopUp::BackdropColor() const {
    size_t index = static_cast<size_t>(Scripts::Theme::ActiveThemeIndexOrDefault());
    if (_themeImageController && index < _themeImageController->colors.size())
        return _themeImageController->colors[index];
    return platform::Color(0, 0, 0, 0.6f);
}

void GeneralPopUp::Open() {
    if (!Panel || !InnerPanel) return;
    ++openSerial_;
    open_ = true;
    FillDefaultTexts();
    SetIsConfirm(IsConfirm);
    // Handlers are set anew on every opening (never twice).
    for (auto* b : {OKButton, YesButton, NoButton, CloseButton})
        if (b) b->RemoveAllListeners();
    if (OKButton) OKButton->AddListener([this] { InvokeEventAndHideDialog(CloseButtonClickAction); });
    if (NoButton) NoButton->AddListener([this] { InvokeEventAndHideDialog(NegativeButtonClickAction); });
    if (CloseButton) CloseButton->AddListener([this] { Close(); });
    if (YesButton) YesButton->AddListener([this] { InvokeEventAndHideDialog(PositiveButtonClickAction); });

    auto& tweens = scene().tweens();
    tweens.Kill(Panel->id());
    // Shown first: the backdrop's theme controller recolours it when shown.
    Panel->element().SetActive(true);
    Panel->color = TransparentFirstColor;
    tweens.Sequence()
        .SetTarget(Panel->id())
        .SetUpdate(true)
        .Append(tw::Color(*Panel, BackdropColor(), kFadeSeconds))
        .Append(tw::LocalMoveY(*InnerPanel, firstLocalPosition.y, kSlideSeconds).SetEase(platform::Ease::OutBack));
}

void GeneralPopUp::Close() {
    if (!Panel || !InnerPanel) return;
    open_ = false;
    for (auto* b : {OKButton, YesButton, NoButton, CloseButton})
        if (b) b->RemoveAllListeners();
    // What was set for this showing does not carry over to the next caller.
    CloseButtonClickAction = nullptr;
    NegativeButtonClickAction = nullptr;
    PositiveButtonClickAction = nullptr;
    okText_.clear();
    yesText_.clear();
    noText_.clear();

    auto& tweens = scene().tweens();
    tweens.Kill(Panel->id());
    platform::Image* panel = Panel;
    tweens.Sequence()
        .SetTarget(Panel->id())
        .SetUpdate(true)
        .Append(tw::LocalMoveY(*InnerPanel, firstLocalPosition.y + kSlideDistance, kSlideSeconds)
                    .SetEase(platform::Ease::InBack))
        .Append(tw::Color(*Panel, TransparentFirstColor, kFadeSeconds))
        .AppendCallback([panel] { panel->element().SetActive(false); });
}

void GeneralPopUp::InvokeEventAndHideDialog(const Action& action) {
    uint64_t serial = openSerial_;
    Action copy = action;  // Close() clears the stored actions
    if (copy) copy();
    if (serial == openSerial_) Close();
}

}  // namespace PelmoUI
