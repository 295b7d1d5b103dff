#pragma once
#include <optional>

#include "platform/Behaviour.h"
#include "platform/Routine.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Sprite.h"

namespace platform {
class Element;
class Image;
}  // namespace platform

namespace Scripts::Key {
class KeyboardButton;
}

namespace Scripts::Booster {

// The eraser's animation: the eraser image flies from its button to a key,
// rubs across it from right to left while a grey fill sweeps the same way,
// and flies back; the key ends absent. The controller's element is the eraser image.
class EraserBoosterController : public platform::Behaviour {
public:
    static constexpr float kTravelSeconds = 0.4f;
    static constexpr float kRubStepSeconds = 0.1f;
    static constexpr float kFillSeconds = 1.0f;
    static constexpr float kTailSeconds = 0.4f;

    // The grey fill's picture (the key's own shape is used when it has one).
    platform::Sprite onepxSprite = platform::Sprite::Rounded("eraser-fill", 0);
    platform::Element* GamePlay = nullptr;             // the page the eraser flies over
    platform::Element* EraserBoosterButton = nullptr;  // the eraser's home

    // Rubs `target` grey; finishes 1.9 s after it starts.
    platform::Routine AnimateCoroutine(Key::KeyboardButton* target);
    bool running() const { return running_; }
    // Ends an erase at once (the level is left): the key stays as it was.
    void Cancel();

private:
    void GoHome();
    platform::Sequence sequence_;
    platform::Tween fillTween_;
    platform::Element* fill_ = nullptr;
    bool running_ = false;
    bool travelled_ = false;
};

}  // namespace Scripts::Booster
