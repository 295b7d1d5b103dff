#pragma once
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/Behaviour.h"
#include "ui/pelmoui/UIChildBase.h"

namespace PelmoUI {

class PelmoPopupChild;

// The popup layer: every popup of the scene by id and the open ones in the
// order their openings finished.
class PelmoUIPopup : public platform::Behaviour {
public:
    std::unordered_map<std::string, PelmoPopupChild*> _popupList;

    // Registers every popup of the scene and closes each once (its closing
    // plays and its closeCallback fires). A repeated id stops the registration.
    void Init();
    // The popup registered under `id`; logs "Popup not found !" and answers null otherwise.
    PelmoPopupChild* Get(const std::string& id) const;
    // Opens `id`; it joins the open list when its opening has finished, then
    // `callback` runs. An open popup is left alone (no callback); one still
    // opening restarts its animation.
    void Open(const std::string& id, UIChildBase::Callback callback = {});
    // Back on the popup layer: closes the earliest-opened popup unless it is
    // marked isNotBaseClose. True when a popup was open (back is used up).
    bool BackProgress();
    // Removes a closing popup from the open list.
    void CheckPopupClose(PelmoPopupChild* popupChild);

    const std::vector<PelmoPopupChild*>& activePopups() const { return _activePopup; }
    bool IsActive(const PelmoPopupChild* popup) const;

private:
    std::vector<PelmoPopupChild*> _activePopup;
};

}  // namespace PelmoUI
