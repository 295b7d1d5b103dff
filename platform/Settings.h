#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace platform {

// Deployment settings (hosts, keys, store addresses, ad ids, ...) read from a
// JSON object, by default Data/settings.json. Keys may name nested values
// with dots: "backend.host" is {"backend": {"host": ...}}. A missing key, or a
// value of another type, gives the default.
class Settings {
public:
    Settings() = default;
    explicit Settings(nlohmann::json root);

    // Reads a settings file. A missing or malformed file is logged and gives
    // empty settings (every accessor answers its default).
    static Settings Load(const std::filesystem::path& file);
    // `--settings FILE` (or `--settings=FILE`) among the arguments, else
    // $WORDVEIL_SETTINGS, else <resource root>/Data/settings.json.
    static std::filesystem::path DefaultPath(int argc = 0, const char* const* argv = nullptr);

    std::string String(std::string_view key, const std::string& defaultValue = {}) const;
    int64_t Int(std::string_view key, int64_t defaultValue = 0) const;
    double Number(std::string_view key, double defaultValue = 0) const;
    bool Bool(std::string_view key, bool defaultValue = false) const;
    // The value at `key` as it stands (null when missing).
    nlohmann::json Object(std::string_view key) const;
    bool Has(std::string_view key) const { return Find(key) != nullptr; }
    const nlohmann::json& Root() const { return root_; }

    // The settings the game uses; loaded from DefaultPath() on first use
    // unless the program entry (or a test) installs others.
    static const Settings& Current();
    static void SetCurrent(std::shared_ptr<const Settings> settings);

private:
    const nlohmann::json* Find(std::string_view key) const;

    nlohmann::json root_ = nlohmann::json::object();
};

}  // namespace platform
