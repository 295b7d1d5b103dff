#pragma once
#include <string>

#include "shell/levelend/WinPageBuilder.h"

namespace Scripts::Builder {

// The short endings of a friend's word: "WinPasstoFriend" (title, the word
// and a home button that passes by an interstitial) and "LosePassToFriend"
// (title and the word, shown for a moment before home). Both carry a
// WinPanel, which writes the word on one line.
class FriendEndPageBuilder {
public:
    static WinPageBuilder::Page BuildWin(platform::Element& parent);
    static WinPageBuilder::Page BuildLose(platform::Element& parent);

private:
    // The title and the word on a page `id`; answers the header's home button.
    static platform::Button& Base(WinPageBuilder::Page& page, const std::string& titleKey);
};

}  // namespace Scripts::Builder
