#pragma once
#include <string>
#include <vector>

namespace platform {

// A file of one JSON object per line, for events waiting to be sent.
// Appends go to the end; a rewrite replaces the whole file atomically
// (temporary file, flushed to disk, then renamed over the old one), so a
// crash leaves either the old or the new list, never a mix.
class JsonLineLog {
public:
    explicit JsonLineLog(std::string path);

    const std::string& Path() const { return path_; }
    // The lines that are JSON objects, in order. Sets `damaged` when other
    // lines (a half-written last line, say) were skipped or the file does not
    // end in a line break; the caller should then rewrite it.
    std::vector<std::string> Load(bool& damaged) const;
    bool Append(const std::string& line);
    bool Rewrite(const std::vector<std::string>& lines);

private:
    std::string path_;
};

}  // namespace platform
