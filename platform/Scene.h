#pragma once
#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/Element.h"
#include "platform/RoutineScheduler.h"
#include "platform/Time.h"
#include "platform/tween/TweenManager.h"

namespace platform {

// The world: one tree of elements under the canvas (1080 x 1920 until a
// target of another shape gives it its size), its clock,
// routines and tweens. One frame = input, Update of behaviours, routines,
// tweens, layout, render, end-of-frame routines. The most recently created
// scene is the current one; destroying it clears every singleton.
class Scene {
public:
    static constexpr float kCanvasWidth = 1080;
    static constexpr float kCanvasHeight = 1920;
    static constexpr float kFrameSeconds = 1.0f / 60.0f;

    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    static Scene* Current();

    Element& root() { return *root_; }
    Time& time() { return time_; }
    RoutineScheduler& routines() { return routines_; }
    TweenManager& tweens() { return tweens_; }

    // Runs one frame of `unscaledDelta` real seconds.
    void Frame(float unscaledDelta = kFrameSeconds);
    // Runs frames of 1/60 s until `seconds` have passed (rounded to whole frames).
    void Advance(float seconds);

    // Removes an element (with its subtree) or one component at the end of the
    // frame; it is hidden at once. Its tweens and routines stop.
    void Destroy(Element& element);
    void Destroy(Behaviour& behaviour);
    // Destroys at once; only for elements not being iterated (e.g. a test tear-down).
    void DestroyImmediate(Element& element);

    // While a build batch is open, Awake/OnEnable of new components wait
    // until it closes, so builders can wire fields first.
    void BeginBuild();
    void EndBuild();
    bool building() const { return buildDepth_ > 0; }

    // Every behaviour of type T in the scene, shown or hidden, in creation order.
    template <class T>
    std::vector<T*> FindAll() const {
        std::vector<T*> out;
        for (auto* b : behaviours_)
            if (b && !b->destroyed_)
                if (auto* t = dynamic_cast<T*>(b)) out.push_back(t);
        return out;
    }
    template <class T>
    T* FindFirst() const {
        for (auto* b : behaviours_)
            if (b && !b->destroyed_)
                if (auto* t = dynamic_cast<T*>(b)) return t;
        return nullptr;
    }

    // Steps run each frame after tweens (layout) and for drawing.
    void AddLateStep(std::function<void()> step) { lateSteps_.push_back(std::move(step)); }
    void SetRenderStep(std::function<void()> step) { renderStep_ = std::move(step); }

    // Singletons register a clear function so a new scene starts empty.
    void RegisterSingletonClear(std::type_index type, std::function<void()> clear);

    uint64_t NextId() { return nextId_++; }

    // The canvas's size in layout units (the root's rect). A new size lays
    // the layout groups out again at once; false when it was already so.
    bool SetCanvasSize(float width, float height);
    Vector2 canvasSize() const { return root_->sizeDelta; }

    // Internal: lifecycle plumbing used by Element and Behaviour.
    void OnComponentAttached(Behaviour& b);
    void OnActiveChanged(Behaviour& b, bool nowActive);
    void OnElementDestroyed(Element& e);

private:
    void RunLifecycle(Behaviour& b);
    void RunStarts();
    void RunUpdates();
    void RunLateUpdates();
    void FlushDestroyQueue();
    void DestroyBehaviourNow(Behaviour& b);
    void CompactBehaviours();

    Time time_;
    RoutineScheduler routines_;
    TweenManager tweens_;
    std::unique_ptr<Element> root_;
    std::vector<Behaviour*> behaviours_;  // creation order; nulls compacted each frame
    std::vector<Behaviour*> pendingLifecycle_;
    std::vector<Element*> destroyQueue_;
    std::vector<Behaviour*> destroyBehaviourQueue_;
    std::vector<std::function<void()>> lateSteps_;
    std::function<void()> renderStep_;
    std::unordered_map<std::type_index, std::function<void()>> singletonClears_;
    uint64_t nextId_ = 1;
    int buildDepth_ = 0;
    bool tearingDown_ = false;
    Scene* previous_ = nullptr;
};

}  // namespace platform
