#include "core/Languages.h"

#include "shell/LocalizationManager.h"

namespace Scripts::Util {
namespace {
constexpr std::array<std::string_view, 7> kCultures{"en-US", "tr-TR", "es-ES", "de-DE", "fr-FR", "it-IT", "pt-BR"};
}

int Languages::IndexOf(std::string_view code) {
    for (size_t i = 0; i < kCodes.size(); ++i)
        if (kCodes[i] == code) return static_cast<int>(i);
    return -1;
}

platform::Culture Languages::CultureOf(std::string_view code) {
    int i = IndexOf(code);
    return i < 0 ? platform::Culture::Device() : platform::Culture(kCultures[i]);
}

platform::Culture Languages::ChallengeCultureOf(std::string_view code) {
    // Every known language uses its own culture, Italian and Portuguese
    // included: with the device's culture a Turkish phone would turn each i
    // of an Italian list into İ, a letter no Italian key types.
    return CultureOf(code);
}

std::string Languages::Current() {
    auto* l = Manager::LocalizationManager::instance;
    return l && !l->language.empty() ? l->language : std::string("en");
}

std::string Languages::Text(const std::string& key) {
    auto* l = Manager::LocalizationManager::instance;
    return l ? l->GetLocalizedValue(key) : std::string();
}

}  // namespace Scripts::Util
