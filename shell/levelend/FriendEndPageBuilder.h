#pragma once
#include <string>

namespace platform {
class Button;
class Element;
}  // namespace platform

namespace PelmoUI {
class PelmoPageChild;
}

namespace Scripts::Controller {
class WinPanel;
}

namespace Scripts::Builder {

// The short endings of a friend's word: "WinPasstoFriend" (title, the word
// and a home button that passes by an interstitial) and
// "LosePassToFriend" (title and the word, shown for a moment before home).
// Both carry a WinPanel, which writes the word on one line.
class FriendEndPageBuilder {
public:
    struct Page {
        platform::Element* root = nullptr;
        Controller::WinPanel* panel = nullptr;
        platform::Button* back = nullptr;  // the header's home button
    };
    static Page BuildWin(platform::Element& parent);
    static Page BuildLose(platform::Element& parent);

private:
    static Page Base(platform::Element& parent, const std::string& id, const std::string& titleKey);
};

}  // namespace Scripts::Builder
