#include "shell/friends/ShareSheetPanel.h"

#include <algorithm>

#include "online/ResultText.h"
#include "platform/Element.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "ui/LocalizationManager.h"

namespace Scripts::Controller {

namespace {
std::string Localised(const std::string& key) {
    auto* localisation = Manager::LocalizationManager::instance;
    return localisation ? localisation->GetLocalizedValue(key) : key;
}
}  // namespace

void ShareSheetPanel::Install() {
    auto* sheet = dynamic_cast<platform::DesktopShareSheet*>(&platform::ShareSheet::Current());
    if (!sheet) return;  // another sheet (a test's) shows itself
    sheet->SetPresenter([this](const platform::ShareContent& content, const std::vector<std::string>& targets,
                               platform::DesktopShareSheet::Pick pick) { Present(content, targets, std::move(pick)); });
    installed_ = true;
}

void ShareSheetPanel::OnDestroy() {
    if (!installed_) return;
    if (auto* sheet = dynamic_cast<platform::DesktopShareSheet*>(&platform::ShareSheet::Current()))
        sheet->SetPresenter({});
}

void ShareSheetPanel::Present(const platform::ShareContent& content, const std::vector<std::string>& targets,
                              platform::DesktopShareSheet::Pick pick) {
    pick_ = std::move(pick);
    open_ = true;
    element().SetActive(true);
    if (previewText) previewText->text = Manager::ResultText::ForDisplay(platform::DesktopShareSheet::TextWithLink(content));
    if (resultText) resultText->text = "";
    for (auto& [id, button] : targetButtons) {
        const bool offered = std::find(targets.begin(), targets.end(), id) != targets.end();
        button->element().SetActive(offered);
        button->interactable = true;
    }
    if (cancelButton) cancelButton->interactable = true;
    StackRows();
}

void ShareSheetPanel::StackRows() {
    float y = firstRowY;
    int rows = 0;
    auto place = [&](platform::Button& button) {
        button.element().anchoredPosition.y = y;
        y -= rowStep;
        ++rows;
    };
    for (auto& entry : targetButtons)
        if (entry.second->element().activeSelf()) place(*entry.second);
    if (cancelButton) place(*cancelButton);
    if (panel) panel->sizeDelta.y = panelBaseHeight + rows * rowStep;
}

void ShareSheetPanel::Choose(const std::string& target) {
    if (!open_ || !pick_) return;
    auto pick = std::move(pick_);
    pick_ = nullptr;
    for (auto& entry : targetButtons) entry.second->interactable = false;
    if (cancelButton) cancelButton->interactable = false;
    const auto outcome = pick(target);
    if (target.empty()) {
        open_ = false;
        element().SetActive(false);
        return;
    }
    if (resultText) {
        if (!outcome.ok) resultText->text = Localised("share_failed");
        else if (target == platform::DesktopShareSheet::kPictures)
            resultText->text = Localised("share_saved_to") + "\n" + outcome.detail;
        else if (target == platform::DesktopShareSheet::kClipboard) resultText->text = Localised("share_copied");
        else resultText->text = Localised("share_opened");
    }
    closing_ = StartRoutine(CloseLater());
}

void ShareSheetPanel::Dismiss() {
    if (!open_) return;
    if (pick_) return Choose("");
    StopRoutine(closing_);
    open_ = false;
    element().SetActive(false);
}

platform::Routine ShareSheetPanel::CloseLater() {
    co_await platform::WaitSecondsRealtime(kResultSeconds);
    open_ = false;
    element().SetActive(false);
}

}  // namespace Scripts::Controller
