#include "shell/EraserIcon.h"

#include "platform/Element.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"

namespace Scripts::Builder {

const platform::Color EraserIcon::kBody = platform::Color::FromHex("#F28DA6");
const platform::Color EraserIcon::kSleeve = platform::Color::FromHex("#5B8DEF");

platform::Element& EraserIcon::Draw(platform::Element& parent, float width, platform::Color body,
                                    platform::Color sleeve) {
    auto& e = parent.AddChild("Eraser");
    e.localEulerAngles = {0, 0, 35};
    auto& bodyElement = e.AddChild("Body");
    bodyElement.SetSize({width, width * 0.5f});
    bodyElement.AddComponent<platform::Image>(body, platform::Sprite::Rounded("eraser-body", width * 0.12f)).raycastTarget =
        false;
    auto& sleeveElement = bodyElement.AddChild("Sleeve");
    sleeveElement.SetAnchors({0.62f, 0}, {1, 1}).SetSize({0, 0});
    sleeveElement.AddComponent<platform::Image>(sleeve, platform::Sprite::Rounded("eraser-sleeve", width * 0.12f))
        .raycastTarget = false;
    return e;
}

}  // namespace Scripts::Builder
