#include "online/ServerType.h"

#include <algorithm>
#include <cctype>

namespace Scripts::Service {

std::string_view ServerTypeName(ServerType type) {
    switch (type) {
        case ServerType::Local: return "local";
        case ServerType::Test: return "test";
        case ServerType::Production: return "production";
    }
    return "production";
}

std::optional<ServerType> ServerTypeFromName(std::string_view name) {
    for (auto type : {ServerType::Local, ServerType::Test, ServerType::Production}) {
        const auto known = ServerTypeName(type);
        const bool same = known.size() == name.size() &&
                          std::equal(known.begin(), known.end(), name.begin(), [](char a, char b) {
                              return std::tolower(static_cast<unsigned char>(a)) ==
                                     std::tolower(static_cast<unsigned char>(b));
                          });
        if (same) return type;
    }
    return std::nullopt;
}

}  // namespace Scripts::Service
