#include "shell/AppStart.h"

#include "platform/Element.h"
#include "platform/Scene.h"
#include "shell/howtoplay/HowToPlayManager.h"
#include "shell/splash/SplashBuilder.h"
#include "shell/splash/SplashScript.h"

namespace Scripts::Shell {

void AppStart::Begin(platform::Element& canvas) {
    auto& splash = Builder::SplashBuilder::Build(canvas);
    auto leave = splash.loadGameScene;
    splash.loadGameScene = [leave] {
        if (leave) leave();
        if (auto* welcome = Manager::HowToPlayManager::instance) welcome->DecideAndShow();
    };
}

void AppStart::Skip(platform::Scene& scene) {
    if (auto* splash = scene.FindFirst<Controller::SplashScript>()) scene.Destroy(splash->element());
}

}  // namespace Scripts::Shell
