#pragma once
#include "platform/SingletonBehaviour.h"

namespace Scripts::Controller {

// The friend-word entry panel (pass-to-a-friend and challenge). Its keys
// arrive here; the panel itself comes with the friend modes.
class ShareFriendPanelController : public platform::SingletonBehaviour<ShareFriendPanelController> {
public:
    void OnclickForType(char16_t) {}
    void DeleteForChallenge() {}
};

}  // namespace Scripts::Controller
