#pragma once
#include <string_view>
#include <vector>

#include "ui/pelmoui/UIChildBase.h"

namespace platform {
class Element;
}

namespace PelmoUI {
class BackButtonController;
class GeneralPopUp;
class PelmoPageChild;
class PelmoUIFixPage;
class PelmoUIManager;
class PelmoUIPage;
class PelmoUIPopup;
}  // namespace PelmoUI

namespace Scripts::Builder {

// Every page and popup id of the game with its laid-out values, and the
// assembly of the screen layers on the canvas: "Pages" at the bottom, then
// "FixPages", then "Popups", and the general popup over everything.
class ScreenRegistry {
public:
    struct Entry {
        const char* id;
        PelmoUI::UIType type;
        const char* titleKey;  // placeholder title; empty: the id
        const char* backId;    // pages only
        bool isNotBaseClose;   // popups only: back leaves it open
        bool backController;   // pages reached from several places
    };
    static const std::vector<Entry>& Entries();
    static const Entry* Find(std::string_view id);

    struct Layers {
        platform::Element* canvas = nullptr;
        platform::Element* pages = nullptr;
        platform::Element* fixPages = nullptr;
        platform::Element* popups = nullptr;
        PelmoUI::PelmoUIManager* manager = nullptr;
        PelmoUI::PelmoUIPage* pageLayer = nullptr;
        PelmoUI::PelmoUIPopup* popupLayer = nullptr;
        PelmoUI::PelmoUIFixPage* fixPageLayer = nullptr;
        PelmoUI::BackButtonController* backButtons = nullptr;
        PelmoUI::GeneralPopUp* generalPopUp = nullptr;
    };
    // The canvas element "UI" with the manager, the back-key listener and
    // the empty layers. Create it first, so the screens are registered
    // before any other component starts.
    static Layers CreateLayers(platform::Element& root);
    // Makes every screen of the table: `gamePage` (built under layers.pages)
    // becomes "GamePlay", the others are placeholders; then the general popup.
    static void BuildScreens(Layers& layers, platform::Element& gamePage);
    // Gives a page's root element its page component with the values of `entry`.
    static PelmoUI::PelmoPageChild& MakePage(platform::Element& root, const Entry& entry);
};

}  // namespace Scripts::Builder
