/*
 * Finds the pass phrase on first use and keeps it in one process-wide optional, which
 * SetPassPhrase overwrites or clears. The lookup tries the current settings, then the shipped
 * file.
 */
#include "pelmolibs/StoredDataSettings.h"

#include <filesystem>
#include <stdexcept>

#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Settings.h"

namespace Pelmo::PelmoLibs {
namespace {
std::optional<std::string>& Installed() {
    static std::optional<std::string> passPhrase;
    return passPhrase;
}

std::optional<std::string> PhraseOf(const platform::Settings& settings) {
    std::string phrase = settings.String(StoredDataSettings::kPassPhraseKey);
    // An empty setting counts as missing, so the fallback still gets its turn.
    if (phrase.empty()) return std::nullopt;
    return phrase;
}
}  // namespace

const std::string& StoredDataSettings::PassPhrase() {
    auto& installed = Installed();
    if (!installed) {
        // A failed lookup leaves the optional empty, so the next call searches again.
        installed = ReadPassPhraseFromSettings();
        if (!installed) {
            const std::string message = std::string("Stored data: setting \"") + kPassPhraseKey + "\" is missing";
            platform::Log::Error(message);
            throw std::runtime_error(message);
        }
    }
    // Refers into the shared optional; do not hold it across SetPassPhrase, which replaces or
    // destroys the string.
    return *installed;
}

void StoredDataSettings::SetPassPhrase(std::optional<std::string> passPhrase) { Installed() = std::move(passPhrase); }

std::optional<std::string> StoredDataSettings::ReadPassPhraseFromSettings() {
    if (auto phrase = PhraseOf(platform::Settings::Current())) return phrase;
    const auto shipped = platform::Resources::Root() / "Data" / "settings.json";
    std::error_code ec;
    // With the error_code overload, a path that cannot be examined counts as no file instead of
    // throwing.
    if (!std::filesystem::is_regular_file(shipped, ec)) return std::nullopt;
    auto phrase = PhraseOf(platform::Settings::Load(shipped));
    if (phrase)
        platform::Log::Warning(std::string("Stored data: the settings lack \"") + kPassPhraseKey + "\"; using the one of " +
                               shipped.string());
    return phrase;
}

}  // namespace Pelmo::PelmoLibs
