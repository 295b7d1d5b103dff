#include "ui/pelmoui/PelmoPopupChild.h"

#include "ui/pelmoui/PelmoUIPopup.h"

namespace PelmoUI {

namespace {
void Fire(const std::vector<std::function<void()>>& list) {
    auto handlers = list;  // a handler may change the list
    for (auto& h : handlers)
        if (h) h();
}
}  // namespace

void PelmoPopupChild::Init(PelmoUIPopup* mainPopup) {
    _mainPopup = mainPopup;
    Init();
}

void PelmoPopupChild::Open(Callback callback) {
    UIChildBase::Open([this, callback = std::move(callback)] {
        if (callback) callback();
        Fire(openCallback);
    });
}

void PelmoPopupChild::Close(Callback callback) {
    UIChildBase::Close([this, callback = std::move(callback)] {
        OnClose();
        if (callback) callback();
    });
}

void PelmoPopupChild::OnClose() {
    if (_mainPopup) _mainPopup->CheckPopupClose(this);
    Fire(closeCallback);
}

}  // namespace PelmoUI
