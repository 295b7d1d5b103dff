#include "ui/pelmoui/PelmoUIManager.h"

#include "platform/Log.h"
#include "platform/Scene.h"
#include "ui/pelmoui/FullScreenPanel.h"
#include "ui/pelmoui/PelmoPageChild.h"
#include "ui/pelmoui/PelmoPopupChild.h"
#include "ui/pelmoui/PelmoUIPage.h"
#include "ui/pelmoui/PelmoUIPopup.h"

namespace PelmoUI {

namespace {
constexpr const char* kExitGamePopupId = "ExitGame";

}  // namespace

bool PelmoUIManager::EnsureRegistered() {
    if (instance && !instance->registered_) instance->Register();
    return _uiPage && _uiPopup;
}

bool PelmoUIManager::Ready(const std::string& id) {
    if (EnsureRegistered()) return true;
    platform::Log::Warning("No page framework; cannot open " + id);
    return false;
}

void PelmoUIManager::Register() {
    if (registered_) return;
    registered_ = true;
    _uiPage = element().GetComponentInChildren<PelmoUIPage>(true);
    _uiPopup = element().GetComponentInChildren<PelmoUIPopup>(true);
    if (_uiPage) _uiPage->GetChildren();
    else platform::Log::Error("PelmoUIManager: no page layer below " + element().name());
    if (_uiPopup) _uiPopup->Init();
    else platform::Log::Error("PelmoUIManager: no popup layer below " + element().name());
}

void PelmoUIManager::OnDestroyed() {
    _uiPage = nullptr;
    _uiPopup = nullptr;
}

void PelmoUIManager::Open(const std::string& id, UIType type, UIChildBase::Callback callback) {
    if (!Ready(id)) return;
    if (type == UIType::Popup) _uiPopup->Open(id, std::move(callback));
    else _uiPage->Open(id, std::move(callback));
}

void PelmoUIManager::OpenPopupPage(const std::string& id) {
    if (Ready(id)) _uiPopup->Open(id);
}

void PelmoUIManager::OpenPage(const std::string& id) {
    if (Ready(id)) _uiPage->Open(id);
}

PelmoPopupChild* PelmoUIManager::GetPopup(const std::string& id) {
    EnsureRegistered();
    return _uiPopup ? _uiPopup->Get(id) : nullptr;
}

PelmoPageChild* PelmoUIManager::GetPage(const std::string& id) {
    EnsureRegistered();
    return _uiPage ? _uiPage->Get(id) : nullptr;
}

void PelmoUIManager::BackProgress() {
    if (!EnsureRegistered()) return;
    // A full-screen panel over the open popups answers first.
    if (auto* top = FullScreenPanel::Top(_uiPopup->scene())) {
        const bool popupOver = !_uiPopup->activePopups().empty() &&
                               FullScreenPanel::DrawsOver(_uiPopup->element(), top->element());
        if (!popupOver) {
            if (top->back) top->back();
            return;
        }
    }
    if (_uiPopup->BackProgress()) return;
    if (_uiPage->activePage && _uiPage->activePage->id == _uiPage->startPageId) {
        _uiPopup->Open(kExitGamePopupId);
        return;
    }
    _uiPage->BackProgress();
}

std::string PelmoUIManager::ActivePageId() {
    return _uiPage && _uiPage->activePage ? _uiPage->activePage->id : std::string();
}

std::vector<std::string> PelmoUIManager::ActivePopupIds() {
    std::vector<std::string> ids;
    if (_uiPopup)
        for (auto* popup : _uiPopup->activePopups()) ids.push_back(popup->id);
    return ids;
}

}  // namespace PelmoUI
