/*
 * Steers the splash screen and page animations at start-up. Begin builds the splash and chains the
 * welcome decision onto its exit, Skip removes the splash directly, and Settle ends running page
 * tweens.
 */
#include "shell/AppStart.h"

#include "platform/Element.h"
#include "platform/Scene.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/CanvasGroup.h"
#include "shell/howtoplay/HowToPlayManager.h"
#include "ui/pelmoui/PelmoUIManager.h"
#include "ui/pelmoui/PelmoUIPage.h"
#include "shell/splash/SplashBuilder.h"
#include "shell/splash/SplashScript.h"

namespace Scripts::Shell {

void AppStart::Begin(platform::Element& canvas) {
    auto& splash = Builder::SplashBuilder::Build(canvas);
    // Copied before the member is replaced, so the callback set by the builder still runs, ahead
    // of the welcome.
    auto leave = splash.loadGameScene;
    splash.loadGameScene = [leave] {
        if (leave) leave();
        // Looked up when the splash leaves, not when Begin runs.
        if (auto* welcome = Manager::HowToPlayManager::instance) welcome->DecideAndShow();
    };
}

void AppStart::Skip(platform::Scene& scene) {
    if (auto* splash = scene.FindFirst<Controller::SplashScript>()) scene.Destroy(splash->element());
}

void AppStart::Settle(platform::Scene& scene) {
    auto* pages = PelmoUI::PelmoUIManager::_uiPage;
    if (!pages) return;
    for (auto& [id, page] : pages->_pageList) {
        if (!page || !page->isAnimating()) continue;
        // A page's tweens are filed under two ids, its transform's and its canvas group's, so both
        // are killed.
        if (page->rectTransform) scene.tweens().Kill(page->rectTransform->id(), true);
        if (page->canvasGroup) scene.tweens().Kill(page->canvasGroup->id(), true);
    }
}

}  // namespace Scripts::Shell
