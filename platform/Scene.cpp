#include "platform/Scene.h"

#include <algorithm>
#include <cmath>

#include "platform/Log.h"

namespace platform {
namespace {
Scene* gCurrent = nullptr;
}

Scene* Scene::Current() { return gCurrent; }

Scene::Scene() : routines_(time_) {
    previous_ = gCurrent;
    gCurrent = this;
    root_ = std::make_unique<Element>(*this, "Canvas");
    root_->anchorMin = root_->anchorMax = {0, 0};
    root_->pivot = {0.5f, 0.5f};
    SetCanvasSize(kCanvasWidth, kCanvasHeight);
}

bool Scene::SetCanvasSize(float width, float height) {
    if (root_->sizeDelta.x == width && root_->sizeDelta.y == height) return false;
    root_->sizeDelta = {width, height};
    root_->anchoredPosition = {width / 2, height / 2};
    RunLateUpdates();
    return true;
}

Scene::~Scene() {
    tearingDown_ = true;
    for (auto* b : behaviours_)
        if (b && !b->destroyed_) {
            b->destroyed_ = true;
            b->OnDestroy();
        }
    tweens_.KillAll();
    root_.reset();
    behaviours_.clear();
    for (auto& [type, clear] : singletonClears_) clear();
    if (gCurrent == this) gCurrent = previous_;
}

void Scene::RegisterSingletonClear(std::type_index type, std::function<void()> clear) {
    singletonClears_[type] = std::move(clear);
}

void Scene::BeginBuild() { ++buildDepth_; }

void Scene::EndBuild() {
    if (buildDepth_ == 0 || --buildDepth_ > 0) return;
    // Awake every new component first (creation order), then enable them.
    auto pending = std::move(pendingLifecycle_);
    pendingLifecycle_.clear();
    for (auto* b : pending)
        if (!b->destroyed_ && !b->awoken_) {
            b->awoken_ = true;
            b->Awake();
        }
    for (auto* b : pending)
        if (!b->destroyed_ && b->isActiveAndEnabled() && !b->enabledCalled_) {
            b->enabledCalled_ = true;
            b->OnEnable();
        }
}

void Scene::OnComponentAttached(Behaviour& b) {
    behaviours_.push_back(&b);
    if (buildDepth_ > 0) {
        pendingLifecycle_.push_back(&b);
        return;
    }
    RunLifecycle(b);
}

void Scene::RunLifecycle(Behaviour& b) {
    if (!b.awoken_) {
        b.awoken_ = true;
        b.Awake();
    }
    if (!b.destroyed_ && b.isActiveAndEnabled() && !b.enabledCalled_) {
        b.enabledCalled_ = true;
        b.OnEnable();
    }
}

void Scene::OnActiveChanged(Behaviour& b, bool nowActive) {
    if (!b.awoken_ || b.destroyed_) return;
    bool should = nowActive && b.enabled_;
    if (should && !b.enabledCalled_) {
        b.enabledCalled_ = true;
        b.OnEnable();
    } else if (!should && b.enabledCalled_) {
        b.enabledCalled_ = false;
        b.StopAllRoutines();
        b.OnDisable();
    }
}

void Scene::RunStarts() {
    size_t n = behaviours_.size();
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = behaviours_[i];
        if (b && b->awoken_ && !b->started_ && b->isActiveAndEnabled()) {
            b->started_ = true;
            b->Start();
        }
    }
}

void Scene::RunUpdates() {
    size_t n = behaviours_.size();
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = behaviours_[i];
        if (b && b->started_ && b->isActiveAndEnabled()) b->Update();
    }
}

void Scene::RunLateUpdates() {
    size_t n = behaviours_.size();
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = behaviours_[i];
        if (b && b->started_ && b->isActiveAndEnabled()) b->LateUpdate();
    }
}

void Scene::Frame(float unscaledDelta) {
    time_.BeginFrame(unscaledDelta);
    RunStarts();
    RunUpdates();
    routines_.Step();
    tweens_.Update(time_.deltaTime(), time_.unscaledDeltaTime());
    RunLateUpdates();
    for (size_t i = 0; i < lateSteps_.size(); ++i) lateSteps_[i]();
    if (renderStep_) renderStep_();
    routines_.StepEndOfFrame();
    FlushDestroyQueue();
    CompactBehaviours();
}

void Scene::Advance(float seconds) {
    int frames = static_cast<int>(std::lround(seconds / kFrameSeconds));
    for (int i = 0; i < frames; ++i) Frame(kFrameSeconds);
}

void Scene::Destroy(Element& element) {
    if (element.pendingDestroy_ || &element == root_.get()) return;
    bool wasActive = element.activeInHierarchy();
    element.pendingDestroy_ = true;
    if (wasActive) element.PropagateActive(false);
    destroyQueue_.push_back(&element);
}

void Scene::Destroy(Behaviour& behaviour) {
    if (behaviour.destroyed_) return;
    OnActiveChanged(behaviour, false);
    behaviour.enabled_ = false;
    destroyBehaviourQueue_.push_back(&behaviour);
}

void Scene::DestroyImmediate(Element& element) {
    if (&element == root_.get()) return;
    Destroy(element);
    FlushDestroyQueue();
    CompactBehaviours();
}

void Scene::DestroyBehaviourNow(Behaviour& b) {
    if (b.destroyed_) return;
    b.destroyed_ = true;
    b.StopAllRoutines();
    tweens_.Kill(b.id_);
    b.OnDestroy();
    for (auto*& slot : behaviours_)
        if (slot == &b) slot = nullptr;
}

void Scene::OnElementDestroyed(Element& e) {
    for (auto& c : e.components_) DestroyBehaviourNow(*c);
    for (auto& ch : e.children_) OnElementDestroyed(*ch);
    tweens_.Kill(e.id_);
}

void Scene::FlushDestroyQueue() {
    while (!destroyBehaviourQueue_.empty()) {
        auto queue = std::move(destroyBehaviourQueue_);
        destroyBehaviourQueue_.clear();
        for (Behaviour* b : queue) {
            if (b->destroyed_) continue;
            Element& owner = b->element();
            DestroyBehaviourNow(*b);
            std::erase_if(owner.components_, [b](auto& c) { return c.get() == b; });
        }
    }
    while (!destroyQueue_.empty()) {
        auto queue = std::move(destroyQueue_);
        destroyQueue_.clear();
        // Pick the topmost queued elements before freeing anything: removing
        // one frees its whole subtree.
        std::vector<Element*> tops;
        for (Element* e : queue) {
            bool ancestorQueued = false;
            for (Element* p = e->parent_; p; p = p->parent_)
                if (p->pendingDestroy_) ancestorQueued = true;
            if (!ancestorQueued && std::find(tops.begin(), tops.end(), e) == tops.end()) tops.push_back(e);
        }
        for (Element* e : tops) {
            OnElementDestroyed(*e);
            if (Element* parent = e->parent_)
                std::erase_if(parent->children_, [e](auto& c) { return c.get() == e; });
        }
    }
}

void Scene::CompactBehaviours() {
    std::erase(behaviours_, nullptr);
}

}  // namespace platform
