#include "economy/TurnPieceLights.h"

#include "economy/Light.h"
#include "platform/ElementTweens.h"
#include "platform/Scene.h"
#include "platform/ui/Image.h"
#include "ui/PlayerOptions.h"

namespace Scripts::Controller {

void TurnPieceLights::OnEnable() { StartRoutine(ShowSteps()); }

platform::Routine TurnPieceLights::ShowSteps() {
    co_await platform::WaitSeconds(kShowStepSeconds);
    currentLight = spinCount ? spinCount() : currentLight;
    co_await platform::WaitSeconds(kShowStepSeconds);
    TurnOffAll();
    co_await platform::WaitSeconds(kShowStepSeconds);
    TurnOnUpToCurrentLight(currentLight);
}

void TurnPieceLights::TurnOffAll() {
    for (auto* light : lights) light->TurnOff();
}

void TurnPieceLights::TurnOnUpToCurrentLight(int current) {
    currentLight = current;
    for (int i = 0; i < static_cast<int>(lights.size()); ++i) {
        Light& light = *lights[static_cast<size_t>(i)];
        light.StopFlash();
        if (i < current) light.TurnOn();
        else light.TurnOff();
    }
    if (current >= 0 && current < static_cast<int>(lights.size()))
        Flash(*lights[static_cast<size_t>(current)], flashPeriod, 0);
}

void TurnPieceLights::Flash(Light& light, float period, float initialDelay) {
    if (!isActiveAndEnabled()) return;
    // With reduced motion a lamp that would blink fades to half light and stays there.
    if (Manager::PlayerOptions::ReducedMotion()) {
        if (!light.image) return;
        light.StopFlash();
        scene().tweens().Kill(light.image->id());
        light.image->color = platform::Color::Clear();
        platform::tweens::Color(*light.image, kSteadyLamp, kSteadyFadeSeconds);
        return;
    }
    blinking_.resize(lights.size());
    for (size_t i = 0; i < lights.size(); ++i)
        if (lights[i] == &light) {
            StopRoutine(blinking_[i]);
            blinking_[i] = StartRoutine(Blink(&light, period, initialDelay));
        }
}

platform::Routine TurnPieceLights::Blink(Light* light, float period, float initialDelay) {
    if (initialDelay > 0) co_await platform::WaitSeconds(initialDelay);
    light->flash = true;
    while (light->flash) {
        co_await platform::WaitSeconds(period / 2);
        if (!light->flash) break;
        light->SetLit(false);
        co_await platform::WaitSeconds(period / 2);
        if (!light->flash) break;
        light->TurnOnCoroutine(Light::kTurnOnDelay);
    }
}

void TurnPieceLights::StopAllFlash() { StartRoutine(StopFlashLater()); }

platform::Routine TurnPieceLights::StopFlashLater() {
    co_await platform::WaitSeconds(kShowStepSeconds);
    for (auto* light : lights) light->StopFlash();
}

}  // namespace Scripts::Controller
