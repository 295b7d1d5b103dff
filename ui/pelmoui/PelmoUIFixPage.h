#pragma once
#include <string>
#include <unordered_map>

#include "platform/Behaviour.h"
#include "ui/pelmoui/UIChildBase.h"

namespace PelmoUI {

// The registry of fixed pages, independent of the page and popup layers. It
// registers its screens only when something calls Init.
class PelmoUIFixPage : public platform::Behaviour {
public:
    std::unordered_map<std::string, UIChildBase*> _popupList;

    // Registers every PelmoFixPageChild of the scene and hides each at once.
    void Init();
    // The screen under `id`; logs "Popup not found !" and answers null otherwise.
    UIChildBase* Get(const std::string& id) const;
    void Open(const std::string& id) { Open(id, {}); }
    // Opens the screen under `id`; an unknown id logs the error "Id not found !".
    void Open(const std::string& id, UIChildBase::Callback callback);
    // Does nothing (each fixed page closes itself).
    void Close() {}
};

}  // namespace PelmoUI
