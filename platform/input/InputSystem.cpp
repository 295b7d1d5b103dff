#include "platform/input/InputSystem.h"

#include <SDL2/SDL.h>

#include <string_view>
#include <vector>

#include "platform/Element.h"
#include "platform/Scene.h"
#include "platform/Utf.h"
#include "platform/render/TextLayouter.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LinkClickHandler.h"
#include "platform/ui/Mask.h"
#include "platform/ui/Text.h"

namespace platform {
namespace {

// The point in `e`'s local space, or false when the element is scaled flat.
bool ToLocal(const Element& e, Vector2 canvas, Vector2& local) {
    Affine m = e.LocalToWorld();
    if (std::fabs(m.a * m.d - m.b * m.c) < 1e-12f) return false;
    local = m.Inverse().Apply(canvas);
    return true;
}

bool Contains(const Element& e, Vector2 canvas) {
    Vector2 local;
    return ToLocal(e, canvas, local) && e.rect().Contains(local);
}

// Whether the subtree of `e` may take pointer input at all.
bool Receives(const Element& e) {
    for (auto& c : e.components())
        if (auto* g = dynamic_cast<const CanvasGroup*>(c.get()))
            if (g->enabled() && (!g->blocksRaycasts || !g->interactable)) return false;
    return true;
}

Element* Hit(Element& e, Vector2 p) {
    if (!e.activeInHierarchy() || !Receives(e)) return nullptr;
    bool masked = false;
    for (auto& c : e.components())
        if (auto* m = dynamic_cast<const Mask*>(c.get()); m && m->enabled()) masked = true;
    if (!masked || Contains(e, p)) {
        for (size_t i = e.childCount(); i-- > 0;)
            if (Element* hit = Hit(*e.child(i), p)) return hit;
    }
    for (auto& c : e.components())
        if (auto* g = dynamic_cast<const Graphic*>(c.get()); g && g->enabled() && g->raycastTarget) {
            if (Contains(e, p)) return &e;
            break;
        }
    return nullptr;
}

Button* NearestButton(Element* e) {
    for (; e; e = e->parent())
        if (auto* b = e->GetComponent<Button>(); b && b->enabled()) return b;
    return nullptr;
}

struct LinkHit {
    const Text* text = nullptr;
    std::string id;
};

// Walks the tree as Hit() does, topmost first, and stops at the first thing
// under the point: a link of a shown Text (kept in `hit`) or any other
// raycast target, which covers the links below it. True once stopped.
bool FindLink(const Element& e, Vector2 p, LinkHit& hit) {
    if (!e.activeInHierarchy() || !Receives(e)) return false;
    bool masked = false;
    for (auto& c : e.components())
        if (auto* m = dynamic_cast<const Mask*>(c.get()); m && m->enabled()) masked = true;
    if (!masked || Contains(e, p)) {
        for (size_t i = e.childCount(); i-- > 0;)
            if (FindLink(*e.child(i), p, hit)) return true;
    }
    for (auto& c : e.components())
        if (auto* t = dynamic_cast<const Text*>(c.get()); t && t->enabled() && t->richText &&
                                                          t->text.find("<link") != std::string::npos) {
            if (auto link = TextLayouter::Shared().LinkAt(*t, p)) {
                hit = {t, *link};
                return true;
            }
        }
    for (auto& c : e.components())
        if (auto* g = dynamic_cast<const Graphic*>(c.get()); g && g->enabled() && g->raycastTarget)
            return Contains(e, p);
    return false;
}

LinkHit LinkUnder(Scene& scene, Vector2 p) {
    LinkHit hit;
    if (scene.root().activeInHierarchy()) FindLink(scene.root(), p, hit);
    return hit;
}

}  // namespace

InputSystem::InputSystem(Scene& scene) : scene_(scene) {}

Element* InputSystem::Raycast(Vector2 canvas) const {
    Element& root = scene_.root();
    if (!root.activeInHierarchy()) return nullptr;
    return Hit(root, canvas);
}

Button* InputSystem::ButtonAt(Vector2 canvas) const { return NearestButton(Raycast(canvas)); }

Button* InputSystem::PressedButton() const {
    if (pressed_ == 0) return nullptr;
    // The button may have been destroyed since the press: look it up by id.
    for (auto* b : scene_.FindAll<Button>())
        if (b->id() == pressed_) return b;
    return nullptr;
}

void InputSystem::PointerDown(Vector2 canvas) {
    if (Button* old = PressedButton()) old->OnPointerUp();
    pressed_ = 0;
    pressedText_ = 0;
    if (LinkHit link = LinkUnder(scene_, canvas); link.text) {
        pressedText_ = link.text->id();
        pressedLink_ = std::move(link.id);
        return;
    }
    Button* b = ButtonAt(canvas);
    if (!b || !b->interactable || !b->isActiveAndEnabled()) return;
    pressed_ = b->id();
    b->OnPointerDown();
}

bool InputSystem::PointerUp(Vector2 canvas) {
    if (pressedText_ != 0) {
        DeliverLink(canvas);
        pressedText_ = 0;
        return false;
    }
    Button* b = PressedButton();
    pressed_ = 0;
    if (!b) return false;
    b->OnPointerUp();
    if (ButtonAt(canvas) != b || !b->interactable || !b->isActiveAndEnabled()) return false;
    b->Click();
    return true;
}

// The release must land on the link that was pressed. Handlers are
// collected before any runs: one may change the scene.
void InputSystem::DeliverLink(Vector2 canvas) {
    LinkHit link = LinkUnder(scene_, canvas);
    if (!link.text || link.text->id() != pressedText_ || link.id != pressedLink_) return;
    std::vector<LinkClickHandler*> handlers;
    for (auto& c : link.text->element().components())
        if (auto* h = dynamic_cast<LinkClickHandler*>(c.get()); h && h->isActiveAndEnabled()) handlers.push_back(h);
    for (auto* h : handlers) h->OnLinkClick(link.id);
    if (onLink) onLink(link.id);
}

bool InputSystem::ClickAt(Vector2 canvas) {
    PointerDown(canvas);
    return PointerUp(canvas);
}

bool InputSystem::ClickElement(const Element& element) {
    Vector2 centre = element.LocalToWorld().Apply(element.rect().center());
    return ClickAt(centre);
}

bool InputSystem::HandleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button != SDL_BUTTON_LEFT) return false;
            PointerDown(ScreenToCanvas({static_cast<float>(event.button.x), static_cast<float>(event.button.y)}));
            return true;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button != SDL_BUTTON_LEFT) return false;
            PointerUp(ScreenToCanvas({static_cast<float>(event.button.x), static_cast<float>(event.button.y)}));
            return true;
        case SDL_TEXTINPUT: {
            std::u16string chars = Utf::ToUtf16(event.text.text);
            if (onCharacter)
                for (char16_t c : chars) onCharacter(c);
            return true;
        }
        case SDL_KEYDOWN: {
            SDL_Keycode k = event.key.keysym.sym;
            bool repeat = event.key.repeat != 0;
            if (k == SDLK_BACKSPACE) {
                if (onKey) onKey(Key::Backspace);
                return true;
            }
            if ((k == SDLK_RETURN || k == SDLK_KP_ENTER || k == SDLK_RETURN2) && !repeat) {
                if (onKey) onKey(Key::Enter);
                return true;
            }
            if ((k == SDLK_ESCAPE || k == SDLK_AC_BACK) && !repeat) {
                if (onKey) onKey(Key::Escape);
                return true;
            }
            return false;
        }
        default:
            return false;
    }
}

}  // namespace platform
