#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

namespace Scripts::Service {

// Which game backend the build talks to.
enum class ServerType : int32_t { Local = 0, Test = 1, Production = 2 };

// "local", "test" or "production", as the settings name the server rows.
std::string_view ServerTypeName(ServerType type);
// The type of a name in any letter case ("Local", "local").
std::optional<ServerType> ServerTypeFromName(std::string_view name);

}  // namespace Scripts::Service
