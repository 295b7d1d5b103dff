#include "online/FriendBanner.h"

#include "platform/Element.h"
#include "platform/ElementTweens.h"
#include "platform/Scene.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/TweenManager.h"

namespace Scripts::Controller {

namespace tw = platform::tweens;
using platform::Ease;

void FriendBanner::Restart(platform::Routine routine) {
    StopRoutine(routine_);
    routine_ = StartRoutine(std::move(routine));
}

void FriendBanner::ParkPanel(float hideY) {
    if (!Panel) return;
    Panel->anchoredPosition = {0, hideY};
    Panel->localScale = {1, 1, 1};
}

platform::Sequence FriendBanner::DropIn(float showY, float seconds) {
    auto seq = scene().tweens().Sequence().SetTarget(Panel->id());
    seq.Append(tw::Scale(*Panel, {1.2f, 1.2f, 1.2f}, seconds));
    seq.Join(tw::AnchorPos(*Panel, {0, showY}, seconds).SetEase(Ease::OutBack));
    return seq;
}

platform::Routine FriendBanner::LeaveAndWait(platform::Sequence seq, float seconds) {
    finished_ = false;
    seq.Append(tw::AnchorPos(*Panel, {0, 0}, seconds).SetEase(Ease::InBack));
    seq.Join(tw::Scale(*Panel, {1, 1, 1}, seconds));
    bool* finished = &finished_;
    seq.OnComplete([finished] { *finished = true; });
    co_await platform::WaitUntil([finished] { return *finished; });
}

}  // namespace Scripts::Controller
