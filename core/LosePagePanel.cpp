#include "core/LosePagePanel.h"

#include "core/DictionaryManager.h"
#include "core/GameManager.h"
#include "core/Languages.h"
#include "core/LevelEndManager.h"
#include "core/LevelEvents.h"
#include "platform/Element.h"
#include "platform/Log.h"
#include "platform/Utf.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "core/ExitPopup.h"
#include "ui/pelmoui/BackPageController.h"
#include "ui/pelmoui/PelmoPageChild.h"
#include "ui/pelmoui/PelmoPopupChild.h"
#include "ui/LocalizedText.h"
#include "ui/pelmoui/PelmoUIManager.h"

namespace Scripts::Controller {

void LosePagePanel::SetPanel() {
    if (giveUp) giveUp->element().SetActive(false);
    if (wordText)
        if (auto* gm = Manager::GameManager::instance)
            wordText->SetText(Util::Languages::Text("the_word_was") + " <font=\"Bariol_Bold_Default\">" +
                              platform::Utf::ToUtf8(gm->answer) + "</font>");
    StopRoutine(delay_);
    delayWanted_ = true;
    // The popup may still be closed here; it starts counting once shown.
    if (isActiveAndEnabled()) delay_ = StartRoutine(OpenButtonLater());
}

void LosePagePanel::OnEnable() {
    if (delayWanted_ && !delay_.IsRunning()) delay_ = StartRoutine(OpenButtonLater());
}

platform::Routine LosePagePanel::OpenButtonLater() {
    co_await platform::WaitSeconds(kGiveUpDelaySeconds);
    DelayOpenButton();
}

void LosePagePanel::DelayOpenButton() {
    delayWanted_ = false;
    if (giveUp) giveUp->element().SetActive(true);
}

void LosePagePanel::OpenShopPanel() {
    if (auto* shop = PelmoUI::PelmoUIManager::GetPage("Shop"))
        if (auto* back = shop->element().GetComponent<PelmoUI::BackPageController>())
            back->SetBackPageId(Manager::LevelEndManager::kLosePopupId);
    PelmoUI::PelmoUIManager::Open("Shop", PelmoUI::UIType::Page);
}

void LosePagePanel::TakeShareWinPage() {
    auto* panel = element().Find("Panel");
    if (panel) Manager::LevelEvents::Announce(&Manager::LevelEvents::resultShared, *panel, std::string("Others"));
}

// Giving up is leaving the level through the leave-level popup's confirm:
// the loss is recorded, the counter moves on and the main page opens.
void LosePagePanel::GiveUp() {
    auto* popup = PelmoUI::PelmoUIManager::GetPopup("LevelExit");
    auto* exit = popup ? popup->element().GetComponent<ExitPopup>() : nullptr;
    if (!exit) return platform::Log::Error("give up: no leave-level popup");
    exit->ExitLevel();
}

}  // namespace Scripts::Controller
