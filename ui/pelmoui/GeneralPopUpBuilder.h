#pragma once

namespace platform {
class Element;
}

namespace PelmoUI {

class GeneralPopUp;

// Lays out the general message / question popup: backdrop, dialog box with
// the message, an OK button, the yes / no pair and a close button.
class GeneralPopUpBuilder {
public:
    static GeneralPopUp& Build(platform::Element& parent);
};

}  // namespace PelmoUI
