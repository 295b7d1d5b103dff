#include "platform/Settings.h"

#include <cstdlib>
#include <fstream>
#include <limits>
#include <sstream>

#include "platform/Log.h"
#include "platform/Resources.h"

namespace platform {

namespace fs = std::filesystem;

namespace {
std::shared_ptr<const Settings>& Installed() {
    static std::shared_ptr<const Settings> settings;
    return settings;
}
}  // namespace

Settings::Settings(nlohmann::json root) : root_(std::move(root)) {
    if (!root_.is_object()) root_ = nlohmann::json::object();
}

Settings Settings::Load(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::Warning("Settings file " + file.string() + " not found; using defaults");
        return Settings();
    }
    std::stringstream text;
    text << in.rdbuf();
    nlohmann::json root = nlohmann::json::parse(text.str(), nullptr, /*allow_exceptions=*/false);
    if (root.is_discarded()) {
        Log::Error("Settings file " + file.string() + " is not valid JSON; using defaults");
        return Settings();
    }
    if (!root.is_object()) {
        Log::Error("Settings file " + file.string() + " does not hold a JSON object; using defaults");
        return Settings();
    }
    return Settings(std::move(root));
}

fs::path Settings::DefaultPath(int argc, const char* const* argv) {
    for (int i = 1; argv && i < argc; ++i) {
        const std::string_view arg = argv[i] ? argv[i] : "";
        if (arg == "--settings" && i + 1 < argc && argv[i + 1]) return argv[i + 1];
        if (arg.starts_with("--settings=")) return std::string(arg.substr(11));
    }
    if (const char* env = std::getenv("WORDVEIL_SETTINGS"); env && *env) return env;
    return Resources::Root() / "Data" / "settings.json";
}

// A key that exists as written (dots and all) wins; otherwise dots walk
// into nested objects.
const nlohmann::json* Settings::Find(std::string_view key) const {
    if (auto it = root_.find(key); it != root_.end()) return &*it;
    const nlohmann::json* node = &root_;
    size_t start = 0;
    while (true) {
        const size_t dot = key.find('.', start);
        const std::string_view part = key.substr(start, dot == std::string_view::npos ? key.size() - start : dot - start);
        if (!node->is_object()) return nullptr;
        auto it = node->find(part);
        if (it == node->end()) return nullptr;
        node = &*it;
        if (dot == std::string_view::npos) return node;
        start = dot + 1;
    }
}

std::string Settings::String(std::string_view key, const std::string& defaultValue) const {
    const auto* value = Find(key);
    return value && value->is_string() ? value->get<std::string>() : defaultValue;
}

int64_t Settings::Int(std::string_view key, int64_t defaultValue) const {
    const auto* value = Find(key);
    if (!value) return defaultValue;
    if (value->is_number_integer()) {
        if (value->is_number_unsigned() &&
            value->get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
            return defaultValue;
        return value->get<int64_t>();
    }
    return defaultValue;
}

double Settings::Number(std::string_view key, double defaultValue) const {
    const auto* value = Find(key);
    return value && value->is_number() ? value->get<double>() : defaultValue;
}

bool Settings::Bool(std::string_view key, bool defaultValue) const {
    const auto* value = Find(key);
    return value && value->is_boolean() ? value->get<bool>() : defaultValue;
}

nlohmann::json Settings::Object(std::string_view key) const {
    const auto* value = Find(key);
    return value ? *value : nlohmann::json();
}

const Settings& Settings::Current() {
    if (!Installed()) Installed() = std::make_shared<const Settings>(Load(DefaultPath()));
    return *Installed();
}

void Settings::SetCurrent(std::shared_ptr<const Settings> settings) { Installed() = std::move(settings); }

}  // namespace platform
