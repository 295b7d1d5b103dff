#pragma once
#include "platform/Element.h"
#include "platform/Math.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"

namespace platform::tweens {

// Shortcuts for the properties the game animates. Transform tweens belong to
// the element (Kill(element.id()) stops them); colour, fade and fill tweens
// belong to their component, so stopping an element's movement leaves a
// running reveal alone.
Tween Scale(Element& e, Vector3 to, float duration);
// Moves the element's pivot to a point in world space.
Tween Move(Element& e, Vector3 to, float duration);
Tween LocalMoveX(Element& e, float x, float duration);
Tween LocalMoveY(Element& e, float y, float duration);
Tween AnchorPos(Element& e, Vector2 to, float duration);
Tween AnchorPosY(Element& e, float y, float duration);
Tween RotateZ(Element& e, float degrees, float duration);
Tween Color(Graphic& g, platform::Color to, float duration);
Tween Fade(Graphic& g, float alpha, float duration);
Tween Fade(CanvasGroup& g, float alpha, float duration);
Tween Fill(Image& image, float amount, float duration);

}  // namespace platform::tweens
