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
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextInput.h"

namespace platform {
namespace {

// The live component of kind T with this behaviour id (it may have been destroyed since).
template <typename T>
T* ById(const Scene& scene, uint64_t id) {
    if (id == 0) return nullptr;
    for (auto* c : scene.FindAll<T>())
        if (c->id() == id) return c;
    return nullptr;
}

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

Button* InputSystem::PressedButton() const { return ById<Button>(scene_, pressed_); }

void InputSystem::PointerDown(Vector2 canvas) {
    if (TextInput* field = TextInput::Focused()) {
        Element* hit = Raycast(canvas);
        bool onField = false;
        for (Element* e = hit; e && !onField; e = e->parent()) onField = e == &field->element();
        if (!onField) field->Blur();
    }
    if (Button* old = PressedButton()) old->OnPointerUp();
    pressed_ = 0;
    pressedText_ = 0;
    pressPoint_ = canvas;
    dragging_ = false;
    ScrollView* view = ScrollViewAt(canvas);
    dragView_ = view ? view->id() : 0;
    // A press on a gliding list stops it.
    if (view) view->Stop();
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
    const bool dragged = dragging_;
    if (ScrollView* view = DraggedView(); view && dragged) view->Release();
    dragView_ = 0;
    dragging_ = false;
    if (dragged) return false;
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

ScrollView* InputSystem::ScrollViewAt(Vector2 canvas) const {
    for (Element* e = Raycast(canvas); e; e = e->parent())
        if (auto* view = e->GetComponent<ScrollView>(); view && view->isActiveAndEnabled()) return view;
    return nullptr;
}

ScrollView* InputSystem::DraggedView() const { return ById<ScrollView>(scene_, dragView_); }

void InputSystem::PointerMove(Vector2 canvas) {
    ScrollView* view = DraggedView();
    if (!view) return;
    if (!dragging_) {
        if (std::fabs(canvas.y - pressPoint_.y) < ScrollView::kDragThreshold) return;
        // A drag, not a tap: the pressed button is let go without a click.
        dragging_ = true;
        lastDragY_ = pressPoint_.y;
        if (Button* b = PressedButton()) b->OnPointerUp();
        pressed_ = 0;
        pressedText_ = 0;
    }
    view->DragBy(canvas.y - lastDragY_);
    lastDragY_ = canvas.y;
}

bool InputSystem::Scroll(Vector2 canvas, float steps) {
    ScrollView* view = ScrollViewAt(canvas);
    if (!view) return false;
    view->ScrollBy(-steps * view->scrollSensitivity);
    return true;
}

bool InputSystem::ClickAt(Vector2 canvas) {
    PointerDown(canvas);
    return PointerUp(canvas);
}

bool InputSystem::ClickElement(const Element& element) {
    Vector2 centre = element.LocalToWorld().Apply(element.rect().center());
    return ClickAt(centre);
}

void InputSystem::TypeText(const std::string& utf8) {
    if (TextInput* field = TextInput::Focused()) return field->Insert(utf8);
    if (!onCharacter) return;
    for (char16_t c : Utf::ToUtf16(utf8)) onCharacter(c);
}

void InputSystem::PressKey(Key key) {
    TextInput* field = TextInput::Focused();
    if (field && key == Key::Backspace) return field->Backspace();
    if (field && key == Key::Enter) return field->Submit();
    if (onKey) onKey(key);
}

bool InputSystem::Paste(const std::string& utf8) {
    TextInput* field = TextInput::Focused();
    if (!field) return false;
    field->Paste(utf8);
    return true;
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
        case SDL_MOUSEMOTION:
            if (!(event.motion.state & SDL_BUTTON_LMASK)) return false;
            PointerMove(ScreenToCanvas({static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)}));
            return true;
        case SDL_MOUSEWHEEL: {
            int x = 0, y = 0;
            SDL_GetMouseState(&x, &y);
            const float steps = event.wheel.preciseY != 0 ? event.wheel.preciseY : static_cast<float>(event.wheel.y);
            return Scroll(ScreenToCanvas({static_cast<float>(x), static_cast<float>(y)}),
                          event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -steps : steps);
        }
        case SDL_TEXTINPUT:
            TypeText(event.text.text);
            return true;
        case SDL_TEXTEDITING:
            if (TextInput* field = TextInput::Focused()) field->SetComposition(event.edit.text);
            return true;
        case SDL_KEYDOWN: {
            SDL_Keycode k = event.key.keysym.sym;
            bool repeat = event.key.repeat != 0;
            if (k == SDLK_BACKSPACE) {
                PressKey(Key::Backspace);
                return true;
            }
            if ((k == SDLK_RETURN || k == SDLK_KP_ENTER || k == SDLK_RETURN2) && !repeat) {
                PressKey(Key::Enter);
                return true;
            }
            if (k == SDLK_TAB) {
                PressKey((event.key.keysym.mod & KMOD_SHIFT) ? Key::BackTab : Key::Tab);
                return true;
            }
            if ((k == SDLK_ESCAPE || k == SDLK_AC_BACK) && !repeat) {
                PressKey(Key::Escape);
                return true;
            }
            if ((k == SDLK_PASTE || (k == SDLK_v && (event.key.keysym.mod & KMOD_CTRL))) && TextInput::Focused()) {
                if (char* clip = SDL_GetClipboardText()) {
                    Paste(clip);
                    SDL_free(clip);
                }
                return true;
            }
            return false;
        }
        default:
            return false;
    }
}

}  // namespace platform
