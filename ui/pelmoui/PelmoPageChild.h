#pragma once
#include <functional>
#include <vector>

#include "ui/pelmoui/UIChildBase.h"

namespace PelmoUI {

// A page: one fills the screen at a time.
class PelmoPageChild : public UIChildBase {
public:
    // Fired after the page has finished opening (after the opener's callback).
    std::vector<std::function<void()>> openCallback;

    void Open(Callback callback = {}) override;
};

}  // namespace PelmoUI
