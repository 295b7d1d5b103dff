#include "shell/settings/Toggle.h"

#include "platform/Element.h"
#include "platform/ElementTweens.h"
#include "platform/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "ui/ThemeManager.h"

namespace Scripts::Key {

void Toggle::Start() {
    if (_button && !bound_) {
        bound_ = true;
        _button->AddListener([this] { OnClick(); });
    }
}

void Toggle::Animate(float x, platform::Color track, platform::Color knob,
                     const std::optional<platform::Sprite>& picture) {
    auto& tweens = scene().tweens();
    if (circle) {
        tweens.Kill(circle->element().id());
        tweens.Kill(circle->id());
        platform::tweens::LocalMoveX(circle->element(), x, animTime1);
        platform::tweens::Color(*circle, knob, animTime1);
        if (picture) circle->sprite = *picture;
    }
    if (_background) {
        tweens.Kill(_background->id());
        platform::tweens::Color(*_background, track, animTime1);
    }
}

void Toggle::MakeTrue() {
    Animate(truePos ? truePos->localPosition().x : 0, trueBackgroundColor, trueButtonColor, _trueImage);
    state = !state;
}

void Toggle::MakeFalse() {
    Animate(falsePos ? falsePos->localPosition().x : 0, falseBackgroundColor, falseButtonColor, _falseImage);
    state = !state;
}

void Toggle::OnClick() {
    if (state) MakeFalse();
    else MakeTrue();
    const bool now = state;
    for (auto& listener : OnValueChanged)
        if (listener) listener(now);
}

void Toggle::Init(bool newstatus) {
    UpdateColor();
    state = newstatus;
    if (state) MakeTrue();
    else MakeFalse();
    state = !state;
}

void Toggle::UpdateColor() {
    const int index = Theme::ActiveThemeIndexOrDefault();
    if (index >= 0 && index < static_cast<int>(trueBackgroundColors.size())) {
        auto pick = [index](const std::vector<platform::Color>& list, platform::Color& into) {
            if (index < static_cast<int>(list.size())) into = list[index];
        };
        pick(trueBackgroundColors, trueBackgroundColor);
        pick(falseBackgroundColors, falseBackgroundColor);
        pick(trueButtonColors, trueButtonColor);
        pick(falseButtonColors, falseButtonColor);
        if (!trueImages.empty()) {
            if (index < static_cast<int>(trueImages.size())) _trueImage = trueImages[index];
            if (index < static_cast<int>(falseImages.size())) _falseImage = falseImages[index];
        }
    }
    if (_background) {
        scene().tweens().Kill(_background->id());
        platform::tweens::Color(*_background, state ? trueBackgroundColor : falseBackgroundColor, animTime1);
    }
    if (circle) {
        const auto& picture = state ? _trueImage : _falseImage;
        if (picture) circle->sprite = *picture;
        scene().tweens().Kill(circle->id());
        platform::tweens::Color(*circle, state ? trueButtonColor : falseButtonColor, animTime1);
    }
}

void Toggle::Enable() {
    if (_button) _button->interactable = true;
}

void Toggle::Disable() {
    if (_button) _button->interactable = false;
}

}  // namespace Scripts::Key
