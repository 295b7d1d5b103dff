#pragma once
#include <vector>

#include "core/TileStatus.h"
#include "platform/SingletonBehaviour.h"

namespace platform {
class Element;
class Text;
}  // namespace platform

namespace Scripts::Controller {

class ChallengeFriendInputFieldController;

// The popup "PassToAFriend" in which the player types a word for a friend:
// played at once on this device (pass mode) or sent as a challenge link
// (challenge mode). Its on-screen keys type here.
class ShareFriendPanelController : public platform::SingletonBehaviour<ShareFriendPanelController> {
public:
    static constexpr const char* kPopupId = "PassToAFriend";

    platform::Text* infoText = nullptr;
    ChallengeFriendInputFieldController* inputField = nullptr;
    // The mode the panel was opened for; a received challenge link sets it too.
    PuzzleType puzzleType = PuzzleType::PassToAFriend;
    // One keyboard per language, in language order.
    std::vector<platform::Element*> Keyboards;

    void OpenForChallenge();
    void OpenForPass();
    void Open(PuzzleType type);
    void ShowKeyboard();
    void OnclickForType(char16_t c);
    void DeleteForChallenge();
    // The popup's close: a challenge asks for an interstitial, a pass does not.
    void ClosePanel();
};

}  // namespace Scripts::Controller
