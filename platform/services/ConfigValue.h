#pragma once
#include <string>

namespace platform {

// Where a remote configuration value came from.
enum class ConfigValueSource {
    Static,   // neither fetched nor registered: the text is empty
    Default,  // the registered default
    Remote,   // fetched and activated
};

struct ConfigValue {
    std::string text;
    ConfigValueSource source = ConfigValueSource::Static;
};

}  // namespace platform
