#include "online/ChallengeFrinedAnimaton.h"

#include "platform/Element.h"
#include "platform/ElementTweens.h"
#include "platform/Scene.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Text.h"
#include "core/Languages.h"
#include "ui/LanguageInfo.h"

namespace Scripts::Controller {

namespace tw = platform::tweens;
using platform::Ease;

void ChallengeFrinedAnimaton::Init() {
    auto& tweens = scene().tweens();
    for (auto* e : {swordLeft, swordRight, MaskLeft, MaskRight})
        if (e) tweens.Kill(e->id());
    if (swordLeft) swordLeft->anchoredPosition = {-swordHidePositionX, 0};
    if (swordRight) swordRight->anchoredPosition = {swordHidePositionX, 0};
    for (auto* mask : {MaskLeft, MaskRight})
        if (mask) mask->localScale = {0.5f, 1, 1};
    ParkPanel(PanelHidePositionY);
}

void ChallengeFrinedAnimaton::Hide() {
    if (Panel) Panel->anchoredPosition = {0, PanelHidePositionY};
    Init();
}

void ChallengeFrinedAnimaton::Play(const std::string& language) {
    Restart(AnimateCoroutine(language));
}

platform::Routine ChallengeFrinedAnimaton::AnimateCoroutine(std::string language) {
    co_await platform::NextFrame();
    Init();
    if (languageLabelText) {
        const int index = Util::Languages::IndexOf(language);
        const auto& all = Util::LanguageInfo::All();
        languageLabelText->text = index >= 0 && index < static_cast<int>(all.size()) ? std::string(all[index].nativeName) : language;
    }
    co_await platform::WaitSeconds(1);
    if (!Panel || !swordLeft || !swordRight || !MaskLeft || !MaskRight) co_return;

    auto& tweens = scene().tweens();
    platform::Element* panel = Panel;
    auto seq = DropIn(PanelShowPositionY, animTime2);
    seq.AppendInterval(animTime2);
    seq.Append(tw::AnchorPos(*swordLeft, {-6, 0}, animTime1).SetEase(Ease::OutBounce));
    seq.Join(tw::AnchorPos(*swordRight, {6, 0}, animTime1).SetEase(Ease::OutBounce));
    auto position = [panel] { return platform::Vector3{panel->anchoredPosition.x, panel->anchoredPosition.y, 0}; };
    seq.Append(tweens.Shake(position, [panel](platform::Vector3 v) { panel->anchoredPosition = {v.x, v.y}; }, 0.3f,
                            10.0f, 10, 90, true));
    seq.Join(tweens.Shake([panel] { return panel->localEulerAngles; },
                          [panel](platform::Vector3 v) { panel->localEulerAngles = v; }, 0.3f,
                          platform::Vector3{0, 0, 5}, 10, 90, true));
    seq.Join(tweens.Shake([panel] { return panel->localScale; }, [panel](platform::Vector3 v) { panel->localScale = v; },
                          0.3f, 0.1f, 10, 90, true));
    seq.AppendInterval(0.3f);
    seq.Append(tw::Scale(*MaskLeft, {0, 1, 1}, animTime1));
    seq.Join(tw::Scale(*MaskRight, {0, 1, 1}, animTime1));
    seq.Join(tw::AnchorPos(*swordLeft, {-swordHidePositionX, 0}, animTime1));
    seq.Join(tw::AnchorPos(*swordRight, {swordHidePositionX, 0}, animTime1));
    seq.AppendInterval(0.3f);
    co_await LeaveAndWait(seq, animTime2);
}

}  // namespace Scripts::Controller
