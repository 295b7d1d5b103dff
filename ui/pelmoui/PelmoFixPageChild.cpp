#include "ui/pelmoui/PelmoFixPageChild.h"

namespace PelmoUI {

void PelmoFixPageChild::Close(Callback callback) {
    HardClose();
    if (callback) callback();
}

}  // namespace PelmoUI
