#include "ui/pelmoui/PelmoPageChild.h"

namespace PelmoUI {

void PelmoPageChild::Open(Callback callback) {
    UIChildBase::Open([this, callback = std::move(callback)] {
        if (callback) callback();
        auto handlers = openCallback;  // a handler may change the list
        for (auto& h : handlers)
            if (h) h();
    });
}

}  // namespace PelmoUI
