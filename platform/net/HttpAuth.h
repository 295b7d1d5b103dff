#pragma once
#include <string>
#include <string_view>
#include <utility>

namespace platform {

// Authorization header values.
class HttpAuth {
public:
    using Header = std::pair<std::string, std::string>;

    // {"Authorization", "Basic base64(user:password)"}.
    static Header Basic(std::string_view user, std::string_view password);
    // {"Authorization", "Bearer <token>"}.
    static Header Bearer(std::string_view token);
};

}  // namespace platform
