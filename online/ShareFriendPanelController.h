#pragma once
#include "core/TileStatus.h"
#include "platform/SingletonBehaviour.h"

namespace Scripts::Controller {

// The friend-word entry panel (pass-to-a-friend and challenge). Its keys
// arrive here; the panel itself comes with the friend modes.
class ShareFriendPanelController : public platform::SingletonBehaviour<ShareFriendPanelController> {
public:
    // The mode the panel was opened for; a received challenge link sets it too.
    PuzzleType puzzleType = PuzzleType::PassToAFriend;
    void OnclickForType(char16_t) {}
    void DeleteForChallenge() {}
};

}  // namespace Scripts::Controller
