#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

class Scene;

// What a screen reader can be told about the scene now, read from the
// elements' labels (AccessibilityLabel::Of): the name of the game's surface
// (the first labelled element under the root), the focused button (the
// focus ring's target) and the labelled groups. A group is a shown element
// with a label of its own whose shown children carry labels of their own
// (the grid and its tiles; the surface itself is none); its children are read in rows, top to bottom,
// left to right in a row. The browser mirrors this into the page.
class ScreenReaderView {
public:
    struct Group {
        std::string label;
        std::vector<std::vector<std::string>> rows;
        bool operator==(const Group&) const = default;
    };

    std::string application;
    uint64_t focusId = 0;  // element id; 0 without focus
    std::string focus;
    std::vector<Group> groups;

    static ScreenReaderView Of(Scene& scene);
};

}  // namespace platform
