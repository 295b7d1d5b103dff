#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "platform/Behaviour.h"
#include "platform/tween/Ease.h"

namespace platform {
class CanvasGroup;
class Element;
}  // namespace platform

namespace PelmoUI {

// What PelmoUIManager::Open opens.
enum class UIType { Page = 0, Popup = 1 };

// The base of every screen: a rectangle with one opacity control, opened and
// closed with one of three animations. Every animation reads real time, so a
// paused or slowed game clock does not hold a screen half open. A new Open or
// Close cuts a running one short without its end step.
class UIChildBase : public platform::Behaviour {
public:
    enum class EffectType { Alpha = 0, Popup = 1, Horizontal = 2 };
    using Callback = std::function<void()>;

    std::string id;
    std::string backId;  // pages: where back returns to; empty = nowhere
    float animationDuration = 0.5f;
    EffectType effectType = EffectType::Alpha;
    platform::Ease animationType = platform::Ease::OutBounce;  // scale and slide curve
    platform::CanvasGroup* canvasGroup = nullptr;
    platform::Element* rectTransform = nullptr;
    float width = 0;  // the device screen width in pixels, read at Init

    // Reads the screen width, finds (or adds) the opacity control and sets it to 1.
    virtual void Init();
    // Shows the screen and plays its opening; `callback` runs when it has ended.
    virtual void Open(Callback callback = {});
    // Plays the closing; `callback` runs at its end, then the screen is hidden.
    virtual void Close(Callback callback = {});
    // Hides at once, without animation.
    void HardClose();

    // True while an opening or closing animation runs.
    bool isAnimating() const;

protected:
    // Stops the running animations of the rectangle and the opacity (no end steps).
    void StopAnimations();
    // Counts Open/Close/HardClose calls, so an end step can tell whether a
    // later call took over the screen while its callback ran.
    uint64_t serial() const { return serial_; }

private:
    void EnsureParts();
    uint64_t serial_ = 0;
};

}  // namespace PelmoUI
