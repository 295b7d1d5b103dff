#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/Affine.h"
#include "platform/Behaviour.h"
#include "platform/Math.h"

namespace platform {

class Scene;

// One node of the scene tree with a rectangle in the anchor model
// (y-up layout units). Later siblings draw on top of earlier ones.
class Element {
public:
    Element(Scene& scene, std::string name);
    ~Element();
    Element(const Element&) = delete;
    Element& operator=(const Element&) = delete;

    // --- identity and hierarchy
    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    uint64_t id() const { return id_; }
    Scene& scene() const { return scene_; }
    Element* parent() const { return parent_; }
    const std::vector<std::unique_ptr<Element>>& children() const { return children_; }
    size_t childCount() const { return children_.size(); }
    Element* child(size_t i) const { return i < children_.size() ? children_[i].get() : nullptr; }

    Element& AddChild(std::string name);
    // Moves this element under `newParent` (appended last). With
    // worldPositionStays the element keeps its place on screen.
    void SetParent(Element* newParent, bool worldPositionStays = false);
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    // "A/B/C" relative to this element; nullptr when absent.
    Element* Find(std::string_view path) const;
    // Path from the scene root, names joined by "/".
    std::string Path() const;
    bool IsDescendantOf(const Element* ancestor) const;

    // --- shown / hidden
    bool activeSelf() const { return active_; }
    // Shown: this element and all its ancestors active, none being destroyed
    // (kept up to date on every change, so asking costs nothing).
    bool activeInHierarchy() const { return hierarchyActive_; }
    void SetActive(bool active);

    // --- components
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        Attach(std::move(owned));
        return ref;
    }
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    T* GetComponentInChildren(bool includeHidden = false) const {
        if (auto* t = GetComponent<T>()) return t;
        for (auto& ch : children_)
            if (includeHidden || ch->activeSelf())
                if (auto* t = ch->GetComponentInChildren<T>(includeHidden)) return t;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeHidden = true) const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (auto& ch : children_)
            if (includeHidden || ch->activeSelf()) ch->GetComponentsInChildren<T>(out, includeHidden);
    }
    const std::vector<std::unique_ptr<Behaviour>>& components() const { return components_; }

    // --- accessibility: what a screen reader says for this element; empty
    // when it has nothing of its own (see AccessibilityLabel::Of).
    std::string accessibilityLabel;

    // --- rectangle (anchor model)
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition{0, 0};
    Vector2 sizeDelta{100, 100};
    Vector3 localScale{1, 1, 1};
    Vector3 localEulerAngles{0, 0, 0};

    // Convenience setters for builders.
    Element& SetAnchors(Vector2 min, Vector2 max) { anchorMin = min; anchorMax = max; return *this; }
    Element& SetAnchor(Vector2 at) { anchorMin = anchorMax = at; return *this; }
    Element& SetPivot(Vector2 p) { pivot = p; return *this; }
    Element& SetSize(Vector2 s) { sizeDelta = s; return *this; }
    Element& SetPosition(Vector2 p) { anchoredPosition = p; return *this; }
    // Fills the parent, inset by the given margins.
    Element& Stretch(float left = 0, float right = 0, float bottom = 0, float top = 0);

    // The rectangle in local space (relative to the pivot).
    Rect rect() const;
    Vector2 size() const;
    // The pivot's position in the parent's local space.
    Vector3 localPosition() const;
    void SetLocalPosition(Vector3 p);
    // Local -> world (canvas) transform, and the pivot in world space.
    Affine LocalToParent() const;
    Affine LocalToWorld() const;
    // rect() and LocalToParent() given the parent's rect (a walk down the tree
    // passes it along instead of climbing back up for every element).
    Rect RectIn(const Rect& parentRect) const;
    Affine LocalToParentIn(const Rect& parentRect) const;
    Vector3 position() const;
    void SetWorldPosition(Vector3 p);
    // Lower-left, upper-left, upper-right, lower-right in world space.
    std::array<Vector2, 4> GetWorldCorners() const;

private:
    friend class Scene;
    void Attach(std::unique_ptr<Behaviour> behaviour);
    void PropagateActive(bool nowActive);
    void MarkHierarchy(bool nowActive);
    void NotifyActive(bool nowActive);
    Rect ParentRect() const;
    Vector3 LocalPositionIn(const Rect& parentRect) const;

    Scene& scene_;
    std::string name_;
    uint64_t id_;
    Element* parent_ = nullptr;
    std::vector<std::unique_ptr<Element>> children_;
    std::vector<std::unique_ptr<Behaviour>> components_;
    bool active_ = true;
    bool pendingDestroy_ = false;
    bool hierarchyActive_ = true;
};

}  // namespace platform
