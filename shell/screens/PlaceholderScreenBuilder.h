#pragma once
#include <string>

namespace platform {
class Button;
class Element;
class Text;
}  // namespace platform

namespace PelmoUI {
class PelmoPageChild;
class PelmoPopupChild;
}  // namespace PelmoUI

namespace Scripts::Builder {

// A plain stand-in for a screen whose real layout comes later: a themed
// panel named after the screen's id with a title and a way back, so every
// id can be opened and left.
class PlaceholderScreenBuilder {
public:
    struct Page {
        platform::Element* root = nullptr;
        PelmoUI::PelmoPageChild* page = nullptr;
        platform::Text* title = nullptr;
        platform::Button* backButton = nullptr;  // element "BackButton": one step of back
    };
    struct Popup {
        platform::Element* root = nullptr;
        PelmoUI::PelmoPopupChild* popup = nullptr;
        platform::Text* title = nullptr;
        platform::Button* closeButton = nullptr;  // element "CloseButton": closes the popup
    };

    // A full-screen page. The title shows the text of `titleKey`, or the id
    // when there is no key.
    static Page BuildPage(platform::Element& parent, const std::string& id, const std::string& titleKey);
    // A wide labelled button in the lower part of a placeholder page.
    static platform::Button& AddActionButton(Page& page, const std::string& name, const std::string& labelKey);
    // A dialog over a dimmed backdrop that catches touches meant for the page below.
    static Popup BuildPopup(platform::Element& parent, const std::string& id, const std::string& titleKey);
};

}  // namespace Scripts::Builder
