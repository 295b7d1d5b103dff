#include "ui/pelmoui/PelmoUIPopup.h"

#include <algorithm>

#include "platform/Log.h"
#include "platform/Scene.h"
#include "ui/pelmoui/PelmoPopupChild.h"

namespace PelmoUI {

void PelmoUIPopup::Init() {
    auto popups = scene().FindAll<PelmoPopupChild>();
    _popupList.clear();
    _activePopup.clear();
    for (auto* popup : popups) {
        if (!_popupList.emplace(popup->id, popup).second) {
            platform::Log::Error("Duplicate popup id \"" + popup->id + "\": popup registration stopped");
            return;
        }
        popup->Init(this);
        popup->Close();
    }
}

PelmoPopupChild* PelmoUIPopup::Get(const std::string& id) const {
    auto it = _popupList.find(id);
    if (it == _popupList.end()) {
        platform::Log::Info("Popup not found !");
        return nullptr;
    }
    return it->second;
}

bool PelmoUIPopup::IsActive(const PelmoPopupChild* popup) const {
    return std::find(_activePopup.begin(), _activePopup.end(), popup) != _activePopup.end();
}

void PelmoUIPopup::Open(const std::string& id, UIChildBase::Callback callback) {
    auto it = _popupList.find(id);
    if (it == _popupList.end()) {
        platform::Log::Error("Id not found !");
        return;
    }
    PelmoPopupChild* popup = it->second;
    if (IsActive(popup)) return;
    popup->Open([this, popup, callback = std::move(callback)] {
        if (!IsActive(popup)) _activePopup.push_back(popup);
        if (callback) callback();
    });
}

bool PelmoUIPopup::BackProgress() {
    if (_activePopup.empty()) return false;
    PelmoPopupChild* first = _activePopup.front();
    if (!first->isNotBaseClose) {
        _activePopup.erase(_activePopup.begin());
        first->Close();
    }
    return true;
}

void PelmoUIPopup::CheckPopupClose(PelmoPopupChild* popupChild) {
    auto it = std::find(_activePopup.begin(), _activePopup.end(), popupChild);
    if (it != _activePopup.end()) _activePopup.erase(it);
}

}  // namespace PelmoUI
