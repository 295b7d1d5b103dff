#pragma once
#include "ui/pelmoui/UIChildBase.h"

namespace PelmoUI {

// A fixed page: opens like any screen but closes at once.
class PelmoFixPageChild : public UIChildBase {
public:
    // Hides the screen at once, then calls `callback`.
    void Close(Callback callback = {}) override;
};

}  // namespace PelmoUI
