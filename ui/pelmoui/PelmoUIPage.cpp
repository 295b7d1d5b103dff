#include "ui/pelmoui/PelmoUIPage.h"

#include "platform/Log.h"
#include "platform/Scene.h"
#include "ui/pelmoui/BackPageController.h"
#include "ui/pelmoui/PelmoPageChild.h"

namespace PelmoUI {

void PelmoUIPage::GetChildren() {
    auto pages = scene().FindAll<PelmoPageChild>();
    _pageList.clear();
    activePage = nullptr;
    for (auto* page : pages) {
        if (!_pageList.emplace(page->id, page).second) {
            platform::Log::Error("Duplicate page id \"" + page->id + "\": page registration stopped");
            return;
        }
        page->Init();
        if (page->id == startPageId) {
            page->Open();
            activePage = page;
        } else {
            page->HardClose();
        }
    }
}

void PelmoUIPage::Open(const std::string& pageId, UIChildBase::Callback callback) {
    if (activePage && activePage->id == pageId) return;
    PelmoPageChild* next = Get(pageId);
    if (!next) {
        // Looked up before the active page closes, so a bad id never leaves
        // the screen without a page.
        platform::Log::Warning("Id not found !");
        return;
    }
    if (activePage) activePage->Close();
    activePage = next;
    next->Open(std::move(callback));
}

void PelmoUIPage::BackProgress() {
    if (!activePage || activePage->id == startPageId || activePage->backId.empty()) return;
    // A page reached from several places returns the way its controller knows
    // (it may also reopen the popup the page was opened from).
    if (auto* controller = activePage->element().GetComponent<BackPageController>()) {
        controller->BackPage();
        return;
    }
    Open(activePage->backId);
}

PelmoPageChild* PelmoUIPage::Get(const std::string& id) const {
    auto it = _pageList.find(id);
    return it == _pageList.end() ? nullptr : dynamic_cast<PelmoPageChild*>(it->second);
}

}  // namespace PelmoUI
