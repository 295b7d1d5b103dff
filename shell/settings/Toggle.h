#pragma once
#include <functional>
#include <optional>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Math.h"
#include "platform/ui/Sprite.h"

namespace platform {
class Button;
class Element;
class Image;
}  // namespace platform

namespace Scripts::Key {

// The settings switch: a track with a knob that slides between two markers,
// with per-theme colours and knob pictures.
class Toggle : public platform::Behaviour {
public:
    platform::Image* _background = nullptr;
    platform::Image* circle = nullptr;
    platform::Element* falsePos = nullptr;
    platform::Element* truePos = nullptr;
    platform::Color trueBackgroundColor, falseBackgroundColor, trueButtonColor, falseButtonColor;
    std::vector<platform::Color> trueBackgroundColors, falseBackgroundColors, trueButtonColors, falseButtonColors;
    std::vector<platform::Sprite> trueImages, falseImages;
    std::optional<platform::Sprite> _trueImage, _falseImage;
    float animTime1 = 0.2f;
    bool state = false;
    std::vector<std::function<void(bool)>> OnValueChanged;
    platform::Button* _button = nullptr;

    void Init(bool newstatus);
    void OnClick();
    void MakeTrue();
    void MakeFalse();
    void UpdateColor();
    void Enable();
    void Disable();

    void Start() override;

private:
    void Animate(float x, platform::Color track, platform::Color knob, const std::optional<platform::Sprite>& picture);
    bool bound_ = false;
};

}  // namespace Scripts::Key
