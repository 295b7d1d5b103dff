#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/ResourceRequest.h"

namespace platform {

// The game's shipped text resources, named by paths such as
// "Data/en/all_wordlist_5" (read from <root>/Data/en/all_wordlist_5.txt).
// Names are relative to the resource root: absolute names and names with a
// ".." part are refused, so no name reaches outside the root.
class Resources {
public:
    struct Result {
        bool ok = false;
        std::string text;   // the file's UTF-8 text, without a leading byte-order mark
        std::string error;  // why the read failed, for the log
        explicit operator bool() const { return ok; }
    };

    // The folder that holds Data/. Default: $WORDVEIL_DATA_ROOT, else the
    // nearest of the program's folder and its parents that holds Data/ (or
    // share/wordveil/Data/, where `cmake --install` puts it), else the
    // current directory.
    static std::filesystem::path Root();
    // Sets the root; an empty path goes back to the default.
    static void SetRoot(const std::filesystem::path& root);

    static Result LoadText(std::string_view name);
    // Starts a read that completes on a later Poll().
    static std::shared_ptr<ResourceRequest> LoadTextAsync(std::string_view name);
    // Completes the reads started before this call. The scene calls it once a frame.
    static void Poll();
    // Number of reads still waiting for Poll().
    static size_t PendingCount();

    // The file a name stands for, or an empty path (with `error` set) when the
    // name is refused.
    static std::filesystem::path Resolve(std::string_view name, std::string* error = nullptr);
};

}  // namespace platform
