#include "platform/Element.h"

#include <algorithm>

#include "platform/Scene.h"

namespace platform {

Element::Element(Scene& scene, std::string name) : scene_(scene), name_(std::move(name)), id_(scene.NextId()) {}

Element::~Element() {
    // Children first, then own components (the scene already ran OnDestroy).
    children_.clear();
    components_.clear();
}

Element& Element::AddChild(std::string name) {
    auto owned = std::make_unique<Element>(scene_, std::move(name));
    owned->parent_ = this;
    owned->hierarchyActive_ = hierarchyActive_;
    Element& ref = *owned;
    children_.push_back(std::move(owned));
    return ref;
}

void Element::SetParent(Element* newParent, bool worldPositionStays) {
    if (!parent_ || newParent == parent_ || !newParent || newParent->IsDescendantOf(this)) {
        if (newParent == parent_ && newParent) SetAsLastSibling();
        return;
    }
    bool wasActive = activeInHierarchy();
    Vector3 world = position();
    auto& siblings = parent_->children_;
    auto it = std::find_if(siblings.begin(), siblings.end(), [this](auto& c) { return c.get() == this; });
    std::unique_ptr<Element> self = std::move(*it);
    siblings.erase(it);
    parent_ = newParent;
    newParent->children_.push_back(std::move(self));
    if (worldPositionStays) SetWorldPosition(world);
    bool nowActive = active_ && !pendingDestroy_ && newParent->activeInHierarchy();
    if (wasActive != nowActive) PropagateActive(nowActive);
}

int Element::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto& s = parent_->children_;
    for (size_t i = 0; i < s.size(); ++i)
        if (s[i].get() == this) return static_cast<int>(i);
    return 0;
}

void Element::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& s = parent_->children_;
    int from = GetSiblingIndex();
    int to = std::clamp(index, 0, static_cast<int>(s.size()) - 1);
    if (from == to) return;
    std::unique_ptr<Element> self = std::move(s[from]);
    s.erase(s.begin() + from);
    s.insert(s.begin() + to, std::move(self));
}

void Element::SetAsLastSibling() { SetSiblingIndex(parent_ ? static_cast<int>(parent_->children_.size()) - 1 : 0); }
void Element::SetAsFirstSibling() { SetSiblingIndex(0); }

Element* Element::Find(std::string_view path) const {
    const Element* at = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Element* next = nullptr;
        for (auto& c : at->children_)
            if (c->name_ == part) { next = c.get(); break; }
        if (!next) return nullptr;
        at = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<Element*>(at);
}

std::string Element::Path() const {
    if (!parent_) return name_;
    std::string parentPath = parent_->parent_ ? parent_->Path() + "/" : std::string();
    return parentPath + name_;
}

bool Element::IsDescendantOf(const Element* ancestor) const {
    for (const Element* e = this; e; e = e->parent_)
        if (e == ancestor) return true;
    return false;
}


void Element::SetActive(bool active) {
    if (active_ == active) return;
    bool parentActive = !parent_ || parent_->activeInHierarchy();
    active_ = active;
    if (parentActive && !pendingDestroy_) PropagateActive(active);
}

void Element::PropagateActive(bool nowActive) {
    // Every flag first, so the components told below see the whole subtree's new state.
    MarkHierarchy(nowActive);
    NotifyActive(nowActive);
}

void Element::MarkHierarchy(bool nowActive) {
    hierarchyActive_ = nowActive;
    for (auto& child : children_)
        if (child->active_) child->MarkHierarchy(nowActive);
}

void Element::NotifyActive(bool nowActive) {
    for (size_t i = 0; i < components_.size(); ++i) scene_.OnActiveChanged(*components_[i], nowActive);
    for (size_t i = 0; i < children_.size(); ++i)
        if (children_[i]->active_) children_[i]->NotifyActive(nowActive);
}

void Element::Attach(std::unique_ptr<Behaviour> behaviour) {
    behaviour->element_ = this;
    behaviour->id_ = scene_.NextId();
    Behaviour& ref = *behaviour;
    components_.push_back(std::move(behaviour));
    scene_.OnComponentAttached(ref);
}

Element& Element::Stretch(float left, float right, float bottom, float top) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    pivot = {0.5f, 0.5f};
    sizeDelta = {-(left + right), -(bottom + top)};
    anchoredPosition = {(left - right) / 2, (bottom - top) / 2};
    return *this;
}

Rect Element::ParentRect() const {
    if (!parent_) return {0, 0, 0, 0};
    return parent_->rect();
}

Vector2 Element::size() const {
    Rect r = rect();
    return {r.width, r.height};
}

Rect Element::rect() const { return RectIn(ParentRect()); }

Rect Element::RectIn(const Rect& pr) const {
    Vector2 s = sizeDelta;
    if (parent_) s = {(anchorMax.x - anchorMin.x) * pr.width + sizeDelta.x, (anchorMax.y - anchorMin.y) * pr.height + sizeDelta.y};
    return {-s.x * pivot.x, -s.y * pivot.y, s.x, s.y};
}

Vector3 Element::localPosition() const {
    if (!parent_) return {anchoredPosition.x, anchoredPosition.y, 0};
    return LocalPositionIn(ParentRect());
}

Vector3 Element::LocalPositionIn(const Rect& pr) const {
    if (!parent_) return {anchoredPosition.x, anchoredPosition.y, 0};
    Vector2 aMin{pr.x + pr.width * anchorMin.x, pr.y + pr.height * anchorMin.y};
    Vector2 aMax{pr.x + pr.width * anchorMax.x, pr.y + pr.height * anchorMax.y};
    Vector2 ref = Vector2::Lerp(aMin, aMax, 0) + Vector2{(aMax.x - aMin.x) * pivot.x, (aMax.y - aMin.y) * pivot.y};
    return {ref.x + anchoredPosition.x, ref.y + anchoredPosition.y, 0};
}

void Element::SetLocalPosition(Vector3 p) {
    Vector3 current = localPosition();
    anchoredPosition += Vector2{p.x - current.x, p.y - current.y};
}

Affine Element::LocalToParent() const { return LocalToParentIn(ParentRect()); }

Affine Element::LocalToParentIn(const Rect& parentRect) const {
    Vector3 lp = LocalPositionIn(parentRect);
    return Affine::TRS({lp.x, lp.y}, localEulerAngles.z, {localScale.x, localScale.y});
}

Affine Element::LocalToWorld() const {
    Affine m = LocalToParent();
    for (const Element* e = parent_; e; e = e->parent_) m = e->LocalToParent() * m;
    return m;
}

Vector3 Element::position() const {
    Vector2 p = LocalToWorld().Apply({0, 0});
    return {p.x, p.y, 0};
}

void Element::SetWorldPosition(Vector3 p) {
    if (!parent_) {
        anchoredPosition = {p.x, p.y};
        return;
    }
    Vector2 local = parent_->LocalToWorld().Inverse().Apply({p.x, p.y});
    SetLocalPosition({local.x, local.y, 0});
}

std::array<Vector2, 4> Element::GetWorldCorners() const {
    Rect r = rect();
    Affine m = LocalToWorld();
    return {m.Apply({r.x, r.y}), m.Apply({r.x, r.yMax()}), m.Apply({r.xMax(), r.yMax()}), m.Apply({r.xMax(), r.y})};
}

}  // namespace platform
