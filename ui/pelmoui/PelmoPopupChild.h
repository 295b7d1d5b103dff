#pragma once
#include <functional>
#include <vector>

#include "ui/pelmoui/UIChildBase.h"

namespace PelmoUI {

class PelmoUIPopup;

// A popup: lies over the page; several may be open at once.
class PelmoPopupChild : public UIChildBase {
public:
    bool isNotBaseClose = false;  // true: the back key leaves this popup open
    std::vector<std::function<void()>> openCallback;   // after opening
    std::vector<std::function<void()>> closeCallback;  // after closing
    PelmoUIPopup* _mainPopup = nullptr;                // the layer that registered it

    using UIChildBase::Init;
    void Init(PelmoUIPopup* mainPopup);
    void Open(Callback callback = {}) override;
    // Plays the closing; at its end the popup leaves the open list and
    // closeCallback fires.
    void Close() { Close(Callback{}); }
    // The same, with `callback` after closeCallback.
    void Close(Callback callback) override;
    void OnClose();
};

}  // namespace PelmoUI
