#include "platform/tween/TweenManager.h"

#include <algorithm>

#include "platform/tween/SequenceCore.h"

namespace platform {

TweenManager::TweenManager() = default;

TweenManager::~TweenManager() {
    // No callbacks here: the owner kills what needs its OnKill first.
    for (auto& t : tweens_) t->manager_ = nullptr;
    byTarget_.clear();
}

Tween TweenManager::Add(std::shared_ptr<TweenCore> tween) {
    tweens_.push_back(tween);
    return Tween(tween);
}

platform::Sequence TweenManager::Sequence() {
    auto s = std::make_shared<SequenceCore>(this);
    tweens_.push_back(s);
    return platform::Sequence(s);
}

void TweenManager::Update(float deltaTime, float unscaledDeltaTime) {
    // A broken clock (negative or NaN) moves nothing.
    if (!(deltaTime >= 0)) deltaTime = 0;
    if (!(unscaledDeltaTime >= 0)) unscaledDeltaTime = 0;
    ++updating_;
    const size_t count = tweens_.size();  // tweens added meanwhile wait for the next frame
    for (size_t i = 0; i < count; ++i) {
        TweenCore* t = tweens_[i].get();
        if (t->killed() || t->parent() || t->paused) continue;
        t->Advance(t->realtime ? unscaledDeltaTime : deltaTime);
        if (t->complete() && !t->killed()) t->KillNow();
    }
    --updating_;
    if (updating_ == 0) Compact();
}

void TweenManager::Compact() {
    std::erase_if(tweens_, [](const std::shared_ptr<TweenCore>& t) { return t->killed() || t->parent(); });
}

void TweenManager::Kill(TweenTargetId target, bool complete) {
    if (target == 0) return;
    auto it = byTarget_.find(target);
    if (it == byTarget_.end()) return;
    // Callbacks may add or kill tweens of this target: work on a copy. The
    // tweens stay allocated until the end of the next Update at least.
    std::vector<TweenCore*> victims;
    for (TweenCore* t : it->second) {
        // Tweens inside a sequence of the same target die with it.
        bool parentAlsoVictim = false;
        for (SequenceCore* p = t->parent(); p; p = p->parent())
            if (p->target() == target) parentAlsoVictim = true;
        if (!parentAlsoVictim) victims.push_back(t);
    }
    for (TweenCore* v : victims) {
        if (v->killed()) continue;
        if (complete) v->CompleteNow();
        v->KillNow();
    }
}

void TweenManager::KillAll(bool complete) {
    const size_t count = tweens_.size();
    for (size_t i = 0; i < count && i < tweens_.size(); ++i) {
        std::shared_ptr<TweenCore> t = tweens_[i];
        if (t->killed() || t->parent()) continue;
        if (complete) t->CompleteNow();
        t->KillNow();
    }
}

bool TweenManager::IsTweening(TweenTargetId target) const {
    auto it = byTarget_.find(target);
    return it != byTarget_.end() && !it->second.empty();
}

size_t TweenManager::ActiveCount() const {
    return static_cast<size_t>(std::count_if(tweens_.begin(), tweens_.end(), [](const auto& t) {
        return !t->killed() && !t->parent();
    }));
}

void TweenManager::Reindex(TweenCore& tween, TweenTargetId from, TweenTargetId to) {
    if (from != 0) {
        auto it = byTarget_.find(from);
        if (it != byTarget_.end()) {
            std::erase(it->second, &tween);
            if (it->second.empty()) byTarget_.erase(it);
        }
    }
    if (to != 0 && !tween.killed()) byTarget_[to].push_back(&tween);
}

}  // namespace platform
