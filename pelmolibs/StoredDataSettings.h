#pragma once
#include <optional>
#include <string>

namespace Pelmo::PelmoLibs {

// The deployment setting the stored-data encoding depends on: the pass phrase
// whose MD5 digest is the Triple-DES key. It is fixed for a build; changing it
// makes every encoded value and key already stored unreadable.
class StoredDataSettings {
public:
    static constexpr const char* kPassPhraseKey = "storedDataPassPhrase";

    // The pass phrase, read from the settings on first use. Throws
    // std::runtime_error (and logs) when the setting is missing: encoding
    // with any other key would write values no other build can read.
    static const std::string& PassPhrase();

    // Installs the pass phrase from a settings value (the program entry, or a
    // test); std::nullopt forgets it so the next use reads the settings again.
    static void SetPassPhrase(std::optional<std::string> passPhrase);

    // The phrase of the game's settings (platform::Settings::Current(), the
    // one source the whole program reads). Settings that leave it out (a
    // file that only points at another server) fall back to the shipped
    // <resource root>/Data/settings.json, so the same player data stays
    // readable whichever settings file the game is started with.
    static std::optional<std::string> ReadPassPhraseFromSettings();
};

}  // namespace Pelmo::PelmoLibs
