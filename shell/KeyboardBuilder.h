#pragma once
#include <vector>

namespace platform {
class Element;
}

namespace Scripts::Builder {

// Lays out the on-screen keyboards: one layout per language under the
// container, keys fitted to the container's width.
class KeyboardBuilder {
public:
    static constexpr float kKeyHeight = 140;
    static constexpr float kGap = 12;
    static constexpr float kSideMargin = 10;
    // Enter carries the submit indicator's texts; Delete only an icon.
    static constexpr float kEnterKeyUnits = 2.0f;
    static constexpr float kDeleteKeyUnits = 1.0f;

    // Game: the level's keys. FriendWord: the friend-word popup's keys, which
    // type into it (no Enter key).
    enum class Mode { Game, FriendWord };

    // Returns the layout roots in language order.
    static std::vector<platform::Element*> Build(platform::Element& container, Mode mode = Mode::Game);
};

}  // namespace Scripts::Builder
