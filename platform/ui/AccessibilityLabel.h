#pragma once
#include <string>

namespace platform {

class Element;

// The label a screen reader reads for an element: its own
// `accessibilityLabel`, or for a button without one the texts shown on it
// (icon glyphs left out). Each platform hands these to its assistive
// technology: the desktop through the headless driver's tree, the browser
// by mirroring them into the page.
class AccessibilityLabel {
public:
    static std::string Of(const Element& element);
};

}  // namespace platform
