#include "platform/ElementTweens.h"

#include "platform/Scene.h"

namespace platform::tweens {
namespace {
TweenManager& Manager(const Element& e) { return e.scene().tweens(); }
}  // namespace

Tween Scale(Element& e, Vector3 to, float duration) {
    Element* p = &e;
    return Manager(e)
        .To<Vector3>([p] { return p->localScale; }, [p](Vector3 v) { p->localScale = v; }, to, duration)
        .SetTarget(e.id());
}

Tween Move(Element& e, Vector3 to, float duration) {
    Element* p = &e;
    return Manager(e)
        .To<Vector3>([p] { return p->position(); }, [p](Vector3 v) { p->SetWorldPosition(v); }, to, duration)
        .SetTarget(e.id());
}

Tween LocalMoveX(Element& e, float x, float duration) {
    Element* p = &e;
    return Manager(e)
        .To<float>([p] { return p->localPosition().x; },
                   [p](float v) {
                       Vector3 lp = p->localPosition();
                       p->SetLocalPosition({v, lp.y, lp.z});
                   },
                   x, duration)
        .SetTarget(e.id());
}

Tween LocalMoveY(Element& e, float y, float duration) {
    Element* p = &e;
    return Manager(e)
        .To<float>([p] { return p->localPosition().y; },
                   [p](float v) {
                       Vector3 lp = p->localPosition();
                       p->SetLocalPosition({lp.x, v, lp.z});
                   },
                   y, duration)
        .SetTarget(e.id());
}

Tween AnchorPos(Element& e, Vector2 to, float duration) {
    Element* p = &e;
    return Manager(e)
        .To<Vector2>([p] { return p->anchoredPosition; }, [p](Vector2 v) { p->anchoredPosition = v; }, to, duration)
        .SetTarget(e.id());
}

Tween AnchorPosY(Element& e, float y, float duration) {
    Element* p = &e;
    return Manager(e)
        .To<float>([p] { return p->anchoredPosition.y; }, [p](float v) { p->anchoredPosition.y = v; }, y, duration)
        .SetTarget(e.id());
}

Tween RotateZ(Element& e, float degrees, float duration) {
    Element* p = &e;
    return Manager(e)
        .To<float>([p] { return p->localEulerAngles.z; }, [p](float v) { p->localEulerAngles.z = v; }, degrees,
                   duration)
        .SetTarget(e.id());
}

Tween Color(Graphic& g, platform::Color to, float duration) {
    Graphic* p = &g;
    return Manager(g.element())
        .To<platform::Color>([p] { return p->color; }, [p](platform::Color c) { p->color = c; }, to, duration)
        .SetTarget(g.id());
}

Tween Fade(Graphic& g, float alpha, float duration) {
    Graphic* p = &g;
    return Manager(g.element())
        .To<float>([p] { return p->color.a; }, [p](float a) { p->color.a = a; }, alpha, duration)
        .SetTarget(g.id());
}

Tween Fade(CanvasGroup& g, float alpha, float duration) {
    CanvasGroup* p = &g;
    return Manager(g.element())
        .To<float>([p] { return p->alpha; }, [p](float a) { p->alpha = a; }, alpha, duration)
        .SetTarget(g.id());
}

Tween Fill(Image& image, float amount, float duration) {
    Image* p = &image;
    return Manager(image.element())
        .To<float>([p] { return p->fillAmount; }, [p](float a) { p->fillAmount = a; }, amount, duration)
        .SetTarget(image.id());
}

}  // namespace platform::tweens
