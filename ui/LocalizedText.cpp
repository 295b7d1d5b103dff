#include "ui/LocalizedText.h"

#include "platform/Element.h"
#include "platform/ui/Text.h"
#include "ui/LocalizationManager.h"

namespace Scripts::Manager {

LocalizedText::LocalizedText(std::string key, std::vector<std::string> args) : key(std::move(key)), args(std::move(args)) {}

void LocalizedText::SetKey(std::string newKey, std::vector<std::string> newArgs) {
    key = std::move(newKey);
    args = std::move(newArgs);
    SetLocalizedText();
}

void LocalizedText::OnEnable() { SetLocalizedText(); }

void LocalizedText::SetLocalizedText() {
    if (!isActiveAndEnabled()) return;  // OnEnable fills it when shown
    if (pending_) StopRoutine(pending_);
    pending_ = StartRoutine(SetLocalizedTextCR());
}

platform::Routine LocalizedText::SetLocalizedTextCR() {
    co_await platform::WaitUntil([] { return LocalizationManager::instance != nullptr; });
    co_await platform::WaitUntil([] { return LocalizationManager::instance && LocalizationManager::instance->isdictready; });
    SetLocalizedTextForChangingLanguage();
}

void LocalizedText::SetLocalizedTextForChangingLanguage() {
    auto* manager = LocalizationManager::instance;
    if (!manager) return;
    auto* text = element().GetComponent<platform::Text>();
    if (!text) return;
    const std::string value = manager->GetLocalizedValue(key);
    text->SetText(args.empty() ? value : LocalizationManager::Format(value, args));
}

}  // namespace Scripts::Manager
