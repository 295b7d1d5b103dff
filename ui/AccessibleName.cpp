#include "ui/AccessibleName.h"

#include "platform/Element.h"
#include "ui/LocalizationManager.h"

namespace Scripts::Manager {

void AccessibleName::Update() {
    auto* manager = LocalizationManager::instance;
    if (manager && manager->isdictready && manager->tableVersion != tableVersion_) Refresh();
}

void AccessibleName::Refresh() {
    auto* manager = LocalizationManager::instance;
    if (!manager || !manager->isdictready) return;
    tableVersion_ = manager->tableVersion;
    element().accessibilityLabel = manager->GetLocalizedValue(key);
}

}  // namespace Scripts::Manager
