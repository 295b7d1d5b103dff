#include "economy/SpinWheelManager.h"

#include "core/DictionaryManager.h"
#include "core/Languages.h"
#include "economy/SpinWheelHeaderIndicators.h"
#include "economy/WallClock.h"
#include "services/AnalyticsService.h"
#include "services/Events.h"
#include "platform/Element.h"
#include "platform/PreferenceStore.h"
#include "ui/pelmoui/BackPageController.h"
#include "ui/pelmoui/PelmoPageChild.h"
#include "ui/pelmoui/PelmoUIManager.h"

namespace Scripts::Manager {

namespace {
std::string ShowKey() { return std::string(SpinWheelManager::kShowKeyPrefix) + Util::WallClock::Today(); }
}  // namespace

void SpinWheelManager::ShowSpinWheel() {
    if (platform::PreferenceStore::Current().GetInt(ShowKey(), 0) != 0) return;
    StartRoutine(OfferLater());
}

platform::Routine SpinWheelManager::OfferLater() {
    co_await platform::WaitSeconds(delay);
    if (spinWheelHeaderIndicator) spinWheelHeaderIndicator->Activate();
    auto& store = platform::PreferenceStore::Current();
    store.SetInt(ShowKey(), 1);
    store.Save();
}

void SpinWheelManager::OpenSpinWheel(const std::string& whichPage) {
    if (auto* page = PelmoUI::PelmoUIManager::GetPage(kPageId))
        if (auto* back = page->element().GetComponent<PelmoUI::BackPageController>()) back->SetBackPageId(whichPage);
    PelmoUI::PelmoUIManager::Open(kPageId, PelmoUI::UIType::Page);
    if (auto* analytics = Service::AnalyticsService::instance)
        analytics->SendAnalyticsEvent(
            Service::Events::SpinWheelOpened(Util::Languages::Current(), DictionaryManager::CurrentLevelCounter()));
}

}  // namespace Scripts::Manager
