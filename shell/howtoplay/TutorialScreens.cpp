#include "shell/howtoplay/TutorialScreens.h"

#include <vector>

#include "core/TutorialManager.h"
#include "core/TutorialThis.h"
#include "platform/Element.h"
#include "ui/pelmoui/GeneralPopUp.h"
#include "shell/howtoplay/HowToPlayManager.h"
#include "shell/howtoplay/HowToPlayPage.h"
#include "shell/howtoplay/HowToPlayPageBuilder.h"
#include "shell/howtoplay/TutorialOverlayBuilder.h"
#include "shell/howtoplay/TutorialPopupBuilder.h"
#include "core/TutorialPopupPanel.h"
#include "shell/ads/HouseAdScreens.h"
#include "shell/howtoplay/WelcomePageBuilder.h"

namespace Scripts::Builder {

std::optional<PlaceholderScreenBuilder::Popup> TutorialScreens::BuildPopup(platform::Element& parent,
                                                                          std::string_view id) {
    if (TutorialPopupBuilder::IsTutorialPopup(id)) return TutorialPopupBuilder::Build(parent, id);
    if (id == Controller::HowToPlayPage::kPopupId) return HowToPlayPageBuilder::Build(parent);
    return std::nullopt;
}

void TutorialScreens::Connect(ScreenRegistry::Layers& layers, platform::Element& managers) {
    auto* tutorial = managers.GetComponent<Manager::TutorialManager>();
    if (!tutorial) return;
    std::vector<Controller::TutorialPopupPanel*> panels;
    layers.popups->GetComponentsInChildren(panels);
    for (auto* panel : panels) tutorial->popupPanels[panel->popupId] = panel;
    std::vector<Controller::HowToPlayPage*> pages;
    layers.popups->GetComponentsInChildren(pages);
    for (auto* page : pages) page->tutorialManager = tutorial;

    // The welcome page lies over the pages and under the popups.
    auto& welcome = WelcomePageBuilder::Build(*layers.canvas, managers);
    if (welcome.page) {
        welcome.page->SetSiblingIndex(layers.popups->GetSiblingIndex());
        if (auto* ads = layers.canvas->GetComponentInChildren<HouseAdScreens>(true)) ads->MakeRoomFor(*welcome.page);
    }
    // The spotlight lies over every page and popup, under the general popup.
    tutorial->spotlight = &TutorialOverlayBuilder::Build(*layers.canvas);
    if (layers.generalPopUp)
        tutorial->spotlight->tutorialPanel->SetSiblingIndex(layers.generalPopUp->element().GetSiblingIndex());
}

}  // namespace Scripts::Builder
