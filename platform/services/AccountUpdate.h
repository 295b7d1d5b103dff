#pragma once
#include <optional>
#include <string>

namespace platform {

// A change to the own account: fields left empty stay as they are.
struct AccountUpdate {
    std::optional<std::string> username;
    std::optional<std::string> displayName;
    std::optional<std::string> avatarUrl;
    std::optional<std::string> location;
};

}  // namespace platform
