#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Routine.h"

namespace platform {

class Element;
class Scene;

// Base of every component attached to an element. Lifecycle (driven by the
// scene): Awake when created, OnEnable/OnDisable when the element becomes
// shown/hidden in the hierarchy, Start before the first Update, Update every
// frame while shown, OnDestroy when removed. Hiding the element stops the
// behaviour's routines.
class Behaviour {
public:
    Behaviour() = default;
    Behaviour(const Behaviour&) = delete;
    Behaviour& operator=(const Behaviour&) = delete;
    virtual ~Behaviour();

    Element& element() const { return *element_; }
    Element* elementPtr() const { return element_; }
    Scene& scene() const;
    uint64_t id() const { return id_; }

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Shown in the hierarchy and enabled.
    bool isActiveAndEnabled() const;

    // Starts a routine owned by this behaviour; it runs at once up to its
    // first wait. Starting on a hidden behaviour logs and does nothing.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle& handle);
    void StopAllRoutines();

    // Lifecycle hooks.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void Update() {}
    // After routines and tweens of the frame (layouts settle here).
    virtual void LateUpdate() {}
    virtual void OnDestroy() {}

private:
    friend class Element;
    friend class Scene;
    Element* element_ = nullptr;
    uint64_t id_ = 0;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable ran without a matching OnDisable
    bool destroyed_ = false;
};

}  // namespace platform
