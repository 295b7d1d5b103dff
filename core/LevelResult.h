#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/TileStatus.h"

namespace platform {
class PreferenceStore;
}

namespace Scripts::Manager {

// The result of the last finished regular level, as sharing it needs: its
// number, won or lost, hard mode, and each accepted row's statuses (never
// its letters). Stored so the statistics page can share it after a restart.
struct LevelResult {
    static constexpr const char* kStoreKey = "LastLevelResult";

    int32_t level = 0;
    bool won = false;
    bool hardMode = false;
    std::vector<std::vector<TileStatus>> rows;

    bool operator==(const LevelResult&) const = default;

    // "level;won;hard;rows" with each row five status digits, rows joined by ",".
    std::string Encode() const;
    // Nothing for a text that Encode did not write.
    static std::optional<LevelResult> Decode(const std::string& text);

    void Store(platform::PreferenceStore& store) const;
    static std::optional<LevelResult> Stored(const platform::PreferenceStore& store);
};

}  // namespace Scripts::Manager
