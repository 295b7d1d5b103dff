#include "platform/Routine.h"

#include <exception>
#include <string>

#include "platform/Behaviour.h"
#include "platform/Log.h"
#include "platform/RoutineScheduler.h"
#include "platform/Scene.h"
#include "platform/Time.h"

namespace platform {

void Routine::promise_type::FinalAwaiter::await_suspend(std::coroutine_handle<promise_type> h) noexcept {
    auto& p = h.promise();
    if (p.continuation) {
        // A nested routine ended: its parent carries on in the same step.
        if (!p.entry) return p.continuation.resume();
        p.entry->leaf = p.continuation;
        p.entry->handOver = true;
        return;
    }
    if (p.entry) p.entry->finished = true;
}

void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("routine failed: ") + e.what());
    } catch (...) {
        Log::Error("routine failed");
    }
}

void Routine::await_suspend(Handle parent) noexcept {
    auto& child = handle_.promise();
    child.entry = parent.promise().entry;
    child.continuation = parent;
    if (!child.entry) return handle_.resume();
    child.entry->leaf = handle_;
    child.entry->handOver = true;
}

bool RoutineHandle::IsRunning() const {
    if (!id_) return false;
    Scene* scene = Scene::Current();
    return scene && scene->routines().IsRunning(id_);
}

namespace detail {
bool WaitAwaiter::await_ready() noexcept {
    if (kind != WaitKind::Until) return false;
    return predicate && *predicate && (*predicate)();
}

void WaitAwaiter::await_resume() noexcept {
    delete std::exchange(predicate, nullptr);
}

void WaitAwaiter::await_suspend(Routine::Handle h) noexcept {
    RoutineEntry* e = h.promise().entry;
    std::function<bool()>* owned = std::exchange(predicate, nullptr);
    if (!e) {
        delete owned;
        return;
    }
    e->wait = kind;
    RoutineScheduler* scheduler = RoutineScheduler::Running();
    const Time* t = scheduler ? &scheduler->time() : (Scene::Current() ? &Scene::Current()->time() : nullptr);
    double now = 0, realNow = 0;
    uint64_t frame = 0;
    if (t) { now = t->time(); realNow = t->unscaledTime(); frame = t->frameCount(); }
    e->frame = frame;
    switch (kind) {
    case WaitKind::Seconds:
        e->until = now + amount;
        if (amount <= 0) e->wait = WaitKind::NextFrame;
        break;
    case WaitKind::SecondsRealtime:
        e->until = realNow + amount;
        if (amount <= 0) e->wait = WaitKind::NextFrame;
        break;
    case WaitKind::Until:
        if (owned) e->predicate = std::move(*owned);
        break;
    default:
        break;
    }
    delete owned;
}
}  // namespace detail

detail::WaitAwaiter WaitSeconds(float seconds) { return {WaitKind::Seconds, seconds, nullptr}; }
detail::WaitAwaiter WaitSecondsRealtime(float seconds) { return {WaitKind::SecondsRealtime, seconds, nullptr}; }
detail::WaitAwaiter NextFrame() { return {WaitKind::NextFrame, 0, nullptr}; }
detail::WaitAwaiter EndOfFrame() { return {WaitKind::EndOfFrame, 0, nullptr}; }


}  // namespace platform
