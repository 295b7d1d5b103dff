#pragma once
#include "platform/services/BackendUser.h"

namespace platform {

// The signed-in player's own account.
struct BackendAccount {
    BackendUser user;
};

}  // namespace platform
