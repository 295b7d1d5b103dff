#include "pelmolibs/StoredDataSettings.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "platform/Log.h"

namespace Pelmo::PelmoLibs {
namespace {
std::optional<std::string>& Installed() {
    static std::optional<std::string> passPhrase;
    return passPhrase;
}

std::optional<std::filesystem::path> SettingsFile() {
    namespace fs = std::filesystem;
    if (const char* explicitFile = std::getenv("WORDVEIL_SETTINGS"); explicitFile && *explicitFile)
        return fs::path(explicitFile);
    std::error_code ec;
    if (fs::is_regular_file("Data/settings.json", ec)) return fs::path("Data/settings.json");
    if (const char* source = std::getenv("WORDVEIL_SOURCE_DIR"); source && *source) {
        fs::path candidate = fs::path(source) / "Data" / "settings.json";
        if (fs::is_regular_file(candidate, ec)) return candidate;
    }
    return std::nullopt;
}
}  // namespace

const std::string& StoredDataSettings::PassPhrase() {
    auto& installed = Installed();
    if (!installed) {
        installed = ReadPassPhraseFromSettings();
        if (!installed) {
            const std::string message = std::string("Stored data: setting \"") + kPassPhraseKey + "\" is missing";
            platform::Log::Error(message);
            throw std::runtime_error(message);
        }
    }
    return *installed;
}

void StoredDataSettings::SetPassPhrase(std::optional<std::string> passPhrase) { Installed() = std::move(passPhrase); }

// The one place that reads the settings file; it moves to the general
// settings loader once the game has one.
std::optional<std::string> StoredDataSettings::ReadPassPhraseFromSettings() {
    const auto file = SettingsFile();
    if (!file) return std::nullopt;
    std::ifstream in(*file);
    const auto settings = nlohmann::json::parse(in, nullptr, /*allow_exceptions=*/false);
    if (!settings.is_object()) {
        platform::Log::Error("Stored data: cannot read settings file " + file->string());
        return std::nullopt;
    }
    const auto it = settings.find(kPassPhraseKey);
    if (it == settings.end() || !it->is_string() || it->get_ref<const std::string&>().empty()) return std::nullopt;
    return it->get<std::string>();
}

}  // namespace Pelmo::PelmoLibs
