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
    ParkPanel(PanelHidePositionY);
}

void PasstoAFrinedAnimaton::Hide() {
    if (Panel) Panel->anchoredPosition = {0, PanelHidePositionY};
    Init();
}

void PasstoAFrinedAnimaton::Play() {
    Restart(AnimateCoroutine());
}

platform::Routine PasstoAFrinedAnimaton::AnimateCoroutine() {
    co_await platform::NextFrame();
    Init();
    co_await platform::WaitSeconds(1);
    if (!Panel || !Phone || !Mask) co_return;
    auto seq = DropIn(PanelShowPositionY, animTime2);
    seq.AppendInterval(0.1f);
    seq.Append(tw::AnchorPos(*Phone, {50, 0}, animTime1).SetEase(Ease::InBack));
    seq.AppendInterval(0.25f);
    seq.Append(tw::Scale(*Mask, {0, 1, 1}, animTime1));
    seq.Join(tw::AnchorPos(*Phone, {phoneHidePositionX, 0}, animTime1).SetEase(Ease::Linear));
    seq.AppendInterval(0.3f);
    co_await LeaveAndWait(seq, animTime2);
}

}  // namespace Scripts::Controller
