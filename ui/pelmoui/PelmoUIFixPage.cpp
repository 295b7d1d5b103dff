#include "ui/pelmoui/PelmoUIFixPage.h"

#include "platform/Log.h"
#include "platform/Scene.h"
#include "ui/pelmoui/PelmoFixPageChild.h"

namespace PelmoUI {

void PelmoUIFixPage::Init() {
    auto pages = scene().FindAll<PelmoFixPageChild>();
    _popupList.clear();
    for (auto* page : pages) {
        if (!_popupList.emplace(page->id, page).second) {
            platform::Log::Error("Duplicate fixed page id \"" + page->id + "\": registration stopped");
            return;
        }
        page->Init();
        page->Close();
    }
}

UIChildBase* PelmoUIFixPage::Get(const std::string& id) const {
    auto it = _popupList.find(id);
    if (it == _popupList.end()) {
        platform::Log::Info("Popup not found !");
        return nullptr;
    }
    return it->second;
}

void PelmoUIFixPage::Open(const std::string& id, UIChildBase::Callback callback) {
    auto it = _popupList.find(id);
    if (it == _popupList.end()) {
        platform::Log::Error("Id not found !");
        return;
    }
    it->second->Open(std::move(callback));
}

}  // namespace PelmoUI
