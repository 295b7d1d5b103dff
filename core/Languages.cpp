#include "core/Languages.h"

#include "ui/LanguageInfo.h"
#include "ui/LocalizationManager.h"

namespace Scripts::Util {
int Languages::IndexOf(std::string_view code) { return LanguageInfo::IndexOf(code); }

platform::Culture Languages::CultureOf(std::string_view code) {
    // Every known language uses its own culture, Italian and Portuguese
    // included (challenge lists too): with the device's culture a Turkish
    // phone would turn each i of an Italian list into İ, a letter no Italian
    // key types. Unknown codes take the device's.
    return Manager::LocalizationManager::GetCultureInfo(code);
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
