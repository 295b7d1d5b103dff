#pragma once
#include <cstddef>

#include "platform/Behaviour.h"
#include "platform/Math.h"

namespace platform {

class Element;

struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
};

enum class ChildAlignment { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

// Base of the layouts that place an element's shown children. The layout is
// applied when the shown children or the element's size change (checked
// once a frame after tweens) or when SetDirty() is called; between those,
// children may be moved freely (a shake of a grid cell is not undone).
class LayoutGroup : public Behaviour {
public:
    Padding padding;
    ChildAlignment childAlignment = ChildAlignment::UpperLeft;
    float spacing = 0;

    void SetDirty() { dirty_ = true; }
    // Applies the layout now if anything changed.
    void Refresh();
    void ForceRebuild() { dirty_ = true; Refresh(); }
    void OnEnable() override { dirty_ = true; }
    void Start() override { Refresh(); }
    void LateUpdate() override { Refresh(); }

protected:
    virtual void Arrange() = 0;
    // Offset of a block of `content` size inside the padded area, by alignment.
    Vector2 AlignedOrigin(Vector2 content) const;

private:
    size_t Signature() const;
    size_t signature_ = 0;
    bool dirty_ = true;
};

}  // namespace platform
