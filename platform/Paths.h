#pragma once
#include <filesystem>

namespace platform {

// Where the game keeps its files on this machine.
//   data:  $XDG_DATA_HOME/wordveil (else ~/.local/share/wordveil), or `--data-dir DIR`
//   cache: $XDG_CACHE_HOME/wordveil (else ~/.cache/wordveil), or DIR/cache
//          when a data directory was given: every file a run with
//          `--data-dir DIR` writes stays under DIR
// Each directory is created (mode 0700) the first time it is asked for.
class Paths {
public:
    static std::filesystem::path DataDir();
    static std::filesystem::path CacheDir();
    // The preference store's file in the data directory.
    static std::filesystem::path PreferencesFile() { return DataDir() / "prefs.db"; }

    // Applies `--data-dir DIR` (or `--data-dir=DIR`) from the program's arguments.
    static void ApplyArguments(int argc, const char* const* argv);
    // Whether a data directory was given (`--data-dir` or SetDataDir).
    static bool DataDirGiven();
    // Overrides (tests, headless runs); an empty path goes back to the default.
    static void SetDataDir(const std::filesystem::path& dir);
    static void SetCacheDir(const std::filesystem::path& dir);

    // Creates `dir` and its missing parents; the directories made get mode 0700.
    // Logs and answers false when that fails.
    static bool EnsureDirectory(const std::filesystem::path& dir);
};

}  // namespace platform
