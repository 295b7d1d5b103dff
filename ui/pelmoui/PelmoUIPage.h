#pragma once
#include <string>
#include <unordered_map>

#include "platform/Behaviour.h"
#include "ui/pelmoui/UIChildBase.h"

namespace PelmoUI {

class PelmoPageChild;

// The page layer: every page of the scene by id and the one shown now.
class PelmoUIPage : public platform::Behaviour {
public:
    std::string startPageId = "Main";  // shown at start; back here offers to quit
    std::unordered_map<std::string, UIChildBase*> _pageList;
    PelmoPageChild* activePage = nullptr;

    void Init() { GetChildren(); }
    // Registers every page of the scene (shown or hidden): the start page
    // opens, the others are hidden at once. A repeated id is a layout error
    // that stops the registration.
    void GetChildren();
    // Opens `pageId` (the active page closes meanwhile). Opening the active
    // page does nothing; an unknown id is logged and changes nothing.
    void Open(const std::string& pageId, UIChildBase::Callback callback = {});
    // Back on the page layer: to the active page's backId, if it has one.
    void BackProgress();
    // The page registered under `id`, or null (no message).
    PelmoPageChild* Get(const std::string& id) const;
};

}  // namespace PelmoUI
