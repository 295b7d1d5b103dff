#include "economy/EraserBoosterController.h"

#include "core/KeyboardButton.h"
#include "platform/Element.h"
#include "platform/ElementTweens.h"
#include "platform/Scene.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Image.h"
#include "ui/ThemeManager.h"

namespace Scripts::Booster {

namespace tw = platform::tweens;
using platform::Ease;
using platform::Vector3;

namespace {
Vector3 At(platform::Vector2 p) { return {p.x, p.y, 0}; }
Vector3 At(float x, float y) { return {x, y, 0}; }
}  // namespace

platform::Routine EraserBoosterController::AnimateCoroutine(Key::KeyboardButton* target) {
    if (!target || !GamePlay || !EraserBoosterButton) co_return;
    running_ = true;
    auto& tweens = scene().tweens();
    auto& keyElement = target->element();

    // The grey fill, behind the label, sweeping in from the right edge.
    auto& fillElement = keyElement.AddChild("EraserFill");
    fillElement.SetAsFirstSibling();
    fillElement.Stretch();
    auto& fill = fillElement.AddComponent<platform::Image>(Theme::ActiveTheme().tileNotFoundColor,
                                                           target->bg && target->bg->sprite ? *target->bg->sprite
                                                                                            : onepxSprite);
    fill.raycastTarget = false;
    fill.type = platform::Image::Type::Filled;
    fill.fillMethod = platform::Image::FillMethod::Horizontal;
    fill.fillOrigin = 1;
    fill.fillAmount = 0;
    fill_ = &fillElement;

    auto corners = fillElement.GetWorldCorners();
    platform::Vector2 bl = corners[0], tl = corners[1], tr = corners[2], br = corners[3];
    float w = (tr.x - tl.x) / 3;

    auto& eraser = element();
    eraser.SetParent(GamePlay, true);
    eraser.SetAsLastSibling();
    tweens.Kill(eraser.id());

    auto seq = tweens.Sequence().SetTarget(eraser.id());
    seq.Append(tw::Scale(eraser, Vector3::One(), kTravelSeconds).SetEase(Ease::OutQuint));
    seq.Join(tw::Move(eraser, At(tr), kTravelSeconds).SetEase(Ease::OutQuint));
    const Vector3 zigzag[] = {At(br), At(tr.x - w, tr.y), At(tr.x - w, bl.y), At(tr.x - 2 * w, tr.y),
                              At(tr.x - 2 * w, bl.y), At(tl), At(bl)};
    for (auto point : zigzag) seq.Append(tw::Move(eraser, point, kRubStepSeconds).SetEase(Ease::InOutSine));
    seq.Append(tw::Scale(eraser, Vector3{}, kTravelSeconds).SetEase(Ease::InQuint));
    seq.Join(tw::Move(eraser, EraserBoosterButton->position(), kTravelSeconds).SetEase(Ease::InQuint));
    travelled_ = false;
    seq.OnComplete([this] {
        GoHome();
        travelled_ = true;
    });
    sequence_ = seq;

    platform::Image* fillImage = &fill;
    fillTween_ = tw::Fill(fill, 1.0f, kFillSeconds).SetDelay(kTravelSeconds).OnComplete([this, target, fillImage] {
        target->ChangeStatus(TileStatus::NotFound);
        scene().Destroy(fillImage->element());
        fill_ = nullptr;
    });

    co_await platform::WaitUntil([this] { return travelled_; });
    co_await platform::WaitSeconds(kTailSeconds);
    running_ = false;
}

void EraserBoosterController::GoHome() {
    if (EraserBoosterButton) element().SetParent(EraserBoosterButton, true);
    element().localScale = Vector3{};
}

void EraserBoosterController::Cancel() {
    sequence_.Kill();
    fillTween_.Kill();
    if (fill_) scene().Destroy(*fill_);
    fill_ = nullptr;
    GoHome();
    running_ = false;
}

}  // namespace Scripts::Booster
