#pragma once
#include "shell/screens/PlaceholderScreenBuilder.h"

namespace Scripts::Builder {

// The popup "UserName": a line of explanation, the name input
// (`Panel/NameInput`), the taken-name notification (`Panel/TakenNotification`)
// and the save button (`Panel/SaveButton`); Enter in the input saves too.
class UserNamePopupBuilder {
public:
    // The server's limit on user names, in characters.

    static PlaceholderScreenBuilder::Popup Build(platform::Element& popups);
};

}  // namespace Scripts::Builder
