#pragma once
#include "shell/screens/PlaceholderScreenBuilder.h"

namespace platform {
class Element;
}

namespace Scripts::Builder {

// The screens of the friend modes and of sharing.
class FriendScreens {
public:
    // The popup "PassToAFriend": the explanation, five letter slots with a
    // blinking caret, the status line, the mode's actions (share buttons of
    // a challenge, the play button of a pass) and one on-screen keyboard
    // per language that types into the slots.
    static PlaceholderScreenBuilder::Popup BuildPopup(platform::Element& parent);
    // Over every page and popup: the two banners that announce a friend's
    // level and the in-game share sheet.
    static void BuildOverlays(platform::Element& canvas);
};

}  // namespace Scripts::Builder
