#include "core/LevelResult.h"

#include <charconv>

#include "platform/PreferenceStore.h"

namespace Scripts::Manager {

namespace {
constexpr size_t kMaxRows = 6;

std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts(1);
    for (char c : text) {
        if (c == separator) parts.emplace_back();
        else parts.back() += c;
    }
    return parts;
}

std::optional<bool> Flag(const std::string& piece) {
    if (piece == "1") return true;
    if (piece == "0") return false;
    return std::nullopt;
}
}  // namespace

std::string LevelResult::Encode() const {
    std::string out = std::to_string(level) + ";" + (won ? "1" : "0") + ";" + (hardMode ? "1" : "0") + ";";
    for (size_t r = 0; r < rows.size(); ++r) {
        if (r) out += ',';
        for (TileStatus s : rows[r]) out += static_cast<char>('0' + static_cast<int>(s));
    }
    return out;
}

std::optional<LevelResult> LevelResult::Decode(const std::string& text) {
    const auto parts = Split(text, ';');
    if (parts.size() != 4) return std::nullopt;
    LevelResult result;
    const auto& number = parts[0];
    auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), result.level);
    if (number.empty() || error != std::errc() || end != number.data() + number.size() || result.level < 0)
        return std::nullopt;
    const auto won = Flag(parts[1]), hard = Flag(parts[2]);
    if (!won || !hard) return std::nullopt;
    result.won = *won;
    result.hardMode = *hard;
    if (!parts[3].empty()) {
        for (const auto& row : Split(parts[3], ',')) {
            if (row.size() != 5 || result.rows.size() == kMaxRows) return std::nullopt;
            std::vector<TileStatus> statuses;
            for (char c : row) {
                const auto s = static_cast<TileStatus>(c - '0');
                if (!IsScored(s)) return std::nullopt;
                statuses.push_back(s);
            }
            result.rows.push_back(std::move(statuses));
        }
    }
    return result;
}

void LevelResult::Store(platform::PreferenceStore& store) const {
    store.SetString(kStoreKey, Encode());
    store.Save();
}

std::optional<LevelResult> LevelResult::Stored(const platform::PreferenceStore& store) {
    return Decode(store.GetString(kStoreKey));
}

}  // namespace Scripts::Manager
