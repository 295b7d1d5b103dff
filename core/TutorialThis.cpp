#include "core/TutorialThis.h"

#include <algorithm>
#include <cmath>

#include "platform/Element.h"
#include "platform/ElementTweens.h"
#include "platform/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Scripts::Controller {

using platform::Element;
using platform::Vector3;
namespace tw = platform::tweens;

namespace {
constexpr float kPointerWait = 0.75f;
constexpr float kPointerMove = 0.75f;
constexpr float kPointerPause = 0.35f;
constexpr float kPointerPress = 0.35f;
constexpr float kPointerPressScale = 0.8f;
constexpr float kExplanationGap = 60;
constexpr float kFollowSlack = 0.5f;  // screen units the button may move before the copy follows

void CopyLook(const Element& from, Element& to) {
    if (auto* image = from.GetComponent<platform::Image>()) {
        auto& copy = to.AddComponent<platform::Image>();
        copy.color = image->color;
        copy.raycastTarget = image->raycastTarget;
        copy.sprite = image->sprite;
        copy.type = image->type;
        copy.fillMethod = image->fillMethod;
        copy.fillOrigin = image->fillOrigin;
        copy.fillAmount = image->fillAmount;
        copy.fillClockwise = image->fillClockwise;
        copy.preserveAspect = image->preserveAspect;
        copy.gradient = image->gradient;
    }
    if (auto* text = from.GetComponent<platform::Text>()) {
        auto& copy = to.AddComponent<platform::Text>(text->text, text->fontSize, text->color);
        copy.bold = text->bold;
        copy.alignment = text->alignment;
        copy.wrap = text->wrap;
        copy.richText = text->richText;
        copy.lineSpacing = text->lineSpacing;
        copy.autoSize = text->autoSize;
        copy.minFontSize = text->minFontSize;
        copy.maxVisibleCharacters = text->maxVisibleCharacters;
        copy.gradient = text->gradient;
        copy.iconFont = text->iconFont;
    }
    for (auto& child : from.children()) {
        if (!child->activeSelf()) continue;
        auto& c = to.AddChild(child->name());
        c.anchorMin = child->anchorMin;
        c.anchorMax = child->anchorMax;
        c.pivot = child->pivot;
        c.anchoredPosition = child->anchoredPosition;
        c.sizeDelta = child->sizeDelta;
        c.localScale = child->localScale;
        c.localEulerAngles = child->localEulerAngles;
        CopyLook(*child, c);
    }
}
}  // namespace

bool TutorialThis::isOpen() const { return tutorialPanel && tutorialPanel->activeSelf(); }

void TutorialThis::Show(Element& objectToMakeTutorial, const std::string& tuttoText, std::function<void()> action) {
    if (!tutorialPanel) return;
    if (copy_) CloseTutorialPanel();  // one button at a time
    if (tutorialText) tutorialText->text = tuttoText;

    tutorialPanel->SetActive(true);
    auto& copy = tutorialPanel->AddChild(kCopyName);
    copy_ = &copy;
    target_ = &objectToMakeTutorial;
    copy.SetAnchor({0.5f, 0.5f});
    copy.pivot = objectToMakeTutorial.pivot;
    copy.SetSize(objectToMakeTutorial.size());
    copy.localEulerAngles = objectToMakeTutorial.localEulerAngles;
    CopyLook(objectToMakeTutorial, copy);
    auto& button = copy.AddComponent<platform::Button>();
    button.AddListener([this, action = std::move(action)] {
        CloseTutorialPanel();
        if (action) action();
    });
    Place();
}

void TutorialThis::Update() {
    if (!copy_ || !target_) return;
    const auto now = target_->GetWorldCorners();
    for (size_t i = 0; i < now.size(); ++i)
        if (std::abs(now[i].x - placedOver_[i].x) > kFollowSlack || std::abs(now[i].y - placedOver_[i].y) > kFollowSlack)
            return Place();
}

void TutorialThis::Place() {
    Element& copy = *copy_;
    placedOver_ = target_->GetWorldCorners();
    copy.SetWorldPosition(target_->position());
    // The button's size on screen over the copy's at scale 1 (the copy has the button's own size).
    const auto panel = tutorialPanel->GetWorldCorners();
    const float panelScale = (panel[2].x - panel[0].x) / std::max(1.0f, tutorialPanel->size().x);
    const float shown = (placedOver_[2].x - placedOver_[0].x) / std::max(1.0f, target_->size().x * panelScale);
    scene().tweens().Kill(copy.id());
    copy.localScale = {shown, shown, shown};
    const float pulse = shown * kPulseScale;
    tw::Scale(copy, {pulse, pulse, pulse}, kPulseSeconds)
        .SetEase(platform::Ease::InOutSine)
        .SetLoops(-1, platform::LoopType::Yoyo);
    PlaceExplanation(copy);
    AnimatePointer(copy);
}

void TutorialThis::PlaceExplanation(const Element& target) {
    if (!textBGRectTransform || !tutorialPanel) return;
    // Below the button when it sits in the upper half of the overlay, above it otherwise.
    auto corners = target.GetWorldCorners();
    auto panel = tutorialPanel->GetWorldCorners();
    float top = corners[1].y, bottom = corners[0].y;
    float middle = (panel[0].y + panel[1].y) / 2;
    bool below = (top + bottom) / 2 > middle;
    Vector3 at = textBGRectTransform->position();
    float half = textBGRectTransform->size().y / 2 * (panel[1].y - panel[0].y) / tutorialPanel->size().y;
    float gap = kExplanationGap * (panel[1].y - panel[0].y) / tutorialPanel->size().y;
    at.y = below ? bottom - gap - half : top + gap + half;
    at.x = (panel[0].x + panel[2].x) / 2;
    textBGRectTransform->SetWorldPosition(at);
}

void TutorialThis::AnimatePointer(Element& toMove) {
    if (!pointer) return;
    _sequencePointer.Kill();
    scene().tweens().Kill(pointer->id());
    pointer->SetActive(true);
    pointer->SetAsLastSibling();
    // The target's position in the pointer's own anchored terms.
    platform::Vector2 rest = pointer->anchoredPosition;
    pointer->SetWorldPosition(toMove.position());
    platform::Vector2 to = pointer->anchoredPosition;
    pointer->anchoredPosition = rest;

    const Vector3 pressed{kPointerPressScale, kPointerPressScale, kPointerPressScale};
    _sequencePointer = scene().tweens().Sequence().SetTarget(pointer->id());
    _sequencePointer.AppendInterval(kPointerWait);
    _sequencePointer.Append(tw::AnchorPos(*pointer, to, kPointerMove).SetEase(platform::Ease::Linear));
    _sequencePointer.AppendInterval(kPointerPause);
    _sequencePointer.Append(
        tw::Scale(*pointer, pressed, kPointerPress).SetEase(platform::Ease::Linear).SetLoops(2, platform::LoopType::Yoyo));
    _sequencePointer.AppendInterval(kPointerWait);
    _sequencePointer.SetLoops(-1, platform::LoopType::Restart);
}

void TutorialThis::CloseTutorialPanel() {
    if (copy_) {
        copy_->SetActive(false);
        scene().Destroy(*copy_);
        copy_ = nullptr;
    }
    target_ = nullptr;
    if (pointer) {
        _sequencePointer.Kill();
        scene().tweens().Kill(pointer->id());
        pointer->anchoredPosition = kPointerRest;
        pointer->localScale = Vector3::One();
    }
    if (tutorialPanel) tutorialPanel->SetActive(false);
}

}  // namespace Scripts::Controller
