#include "online/PasstoAFrinedAnimaton.h"

#include "platform/Element.h"
#include "platform/ElementTweens.h"
#include "platform/Scene.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/TweenManager.h"

namespace Scripts::Controller {

namespace tw = platform::tweens;
using platform::Ease;

void PasstoAFrinedAnimaton::Init() {
    auto& tweens = scene().tweens();
    for (auto* e : {Phone, Mask})
        if (e) tweens.Kill(e->id());
    if (Phone) Phone->anchoredPosition = {phoneHidePositionX, 0};
    if (Mask) Mask->localScale = {1, 1, 1};
    if (Panel) {
        Panel->anchoredPosition = {0, PanelHidePositionY};
        Panel->localScale = {1, 1, 1};
    }
}

void PasstoAFrinedAnimaton::Hide() {
    if (Panel) Panel->anchoredPosition = {0, PanelHidePositionY};
    Init();
}

void PasstoAFrinedAnimaton::Play() {
    StopRoutine(routine_);
    routine_ = StartRoutine(AnimateCoroutine());
}

platform::Routine PasstoAFrinedAnimaton::AnimateCoroutine() {
    co_await platform::NextFrame();
    Init();
    co_await platform::WaitSeconds(1);
    if (!Panel || !Phone || !Mask) co_return;
    platform::Element* panel = Panel;
    finished_ = false;
    auto seq = scene().tweens().Sequence().SetTarget(panel->id());
    seq.Append(tw::Scale(*panel, {1.2f, 1.2f, 1.2f}, animTime2));
    seq.Join(tw::AnchorPos(*panel, {0, PanelShowPositionY}, animTime2).SetEase(Ease::OutBack));
    seq.AppendInterval(0.1f);
    seq.Append(tw::AnchorPos(*Phone, {50, 0}, animTime1).SetEase(Ease::InBack));
    seq.AppendInterval(0.25f);
    seq.Append(tw::Scale(*Mask, {0, 1, 1}, animTime1));
    seq.Join(tw::AnchorPos(*Phone, {phoneHidePositionX, 0}, animTime1).SetEase(Ease::Linear));
    seq.AppendInterval(0.3f);
    seq.Append(tw::AnchorPos(*panel, {0, 0}, animTime2).SetEase(Ease::InBack));
    seq.Join(tw::Scale(*panel, {1, 1, 1}, animTime2));
    bool* finished = &finished_;
    seq.OnComplete([finished] { *finished = true; });
    co_await platform::WaitUntil([finished] { return *finished; });
}

}  // namespace Scripts::Controller
