#include "ui/pelmoui/BackPageController.h"

#include <utility>

#include "platform/Element.h"
#include "ui/pelmoui/PelmoPageChild.h"
#include "ui/pelmoui/PelmoPopupChild.h"
#include "ui/pelmoui/PelmoUIManager.h"
#include "ui/pelmoui/PelmoUIPage.h"
#include "ui/pelmoui/PelmoUIPopup.h"

namespace PelmoUI {

PelmoPageChild* BackPageController::OwnPage() const {
    auto* own = element().GetComponent<PelmoPageChild>();
    return own ? PelmoUIManager::GetPage(own->id) : nullptr;
}

void BackPageController::SetBackPageId(const std::string& backPageId) {
    _backPageId = backPageId;
    _returnPopupId.clear();
    PelmoPageChild* page = OwnPage();
    auto* pages = PelmoUIManager::_uiPage;
    auto* popups = PelmoUIManager::_uiPopup;
    PelmoPopupChild* popup = nullptr;
    if (pages && popups && !pages->Get(backPageId)) {
        auto it = popups->_popupList.find(backPageId);
        if (it != popups->_popupList.end()) popup = it->second;
    }
    if (popup) {
        // Back returns to the page under the popup, then reopens the popup.
        _returnPopupId = backPageId;
        std::string under = PelmoUIManager::ActivePageId();
        if (under.empty() || (page && under == page->id))
            under = page && !page->backId.empty() ? page->backId : pages->startPageId;
        _backPageId = under;
        if (popup->element().activeSelf()) popup->Close();
    }
    if (page) page->backId = _backPageId;
}

void BackPageController::BackPage() {
    std::string popupId = std::exchange(_returnPopupId, {});
    if (_backPageId.empty()) return;
    PelmoUIManager::Open(_backPageId, UIType::Page);
    if (!popupId.empty()) PelmoUIManager::OpenPopupPage(popupId);
}

}  // namespace PelmoUI
