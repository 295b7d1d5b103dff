#include "platform/RoutineScheduler.h"

#include <algorithm>

#include "platform/Time.h"

namespace platform {
namespace {
// Small tolerance so waits of whole frames land on the frame they name.
constexpr double kEpsilon = 1e-5;
thread_local RoutineScheduler* gRunning = nullptr;
}  // namespace

RoutineScheduler* RoutineScheduler::Running() { return gRunning; }

RoutineScheduler::~RoutineScheduler() {
    for (auto& e : entries_) Destroy(*e);
}

uint64_t RoutineScheduler::Start(Behaviour* owner, Routine routine) {
    if (!routine.valid()) return 0;
    auto entry = std::make_unique<RoutineEntry>();
    entry->id = nextId_++;
    entry->owner = owner;
    entry->root = routine.release();
    entry->leaf = entry->root;
    entry->root.promise().entry = entry.get();
    RoutineEntry& e = *entry;
    entries_.push_back(std::move(entry));
    Resume(e);
    uint64_t id = e.id;
    if (e.finished) {
        Destroy(e);
        if (depth_ == 0) Purge();
        return id;
    }
    return id;
}

void RoutineScheduler::Stop(uint64_t id) {
    for (auto& e : entries_)
        if (e->id == id && !e->stopped) {
            e->stopped = true;
            if (depth_ == 0) Destroy(*e);
        }
}

void RoutineScheduler::StopAll(const Behaviour* owner) {
    for (auto& e : entries_)
        if (e->owner == owner && !e->stopped) {
            e->stopped = true;
            if (depth_ == 0) Destroy(*e);
        }
}

bool RoutineScheduler::IsRunning(uint64_t id) const {
    for (auto& e : entries_)
        if (e->id == id) return !e->stopped && !e->finished;
    return false;
}

size_t RoutineScheduler::Count() const {
    return std::count_if(entries_.begin(), entries_.end(),
                         [](auto& e) { return !e->stopped && !e->finished; });
}

bool RoutineScheduler::Due(const RoutineEntry& e, bool endOfFrame) const {
    if (e.stopped || e.finished) return false;
    if (endOfFrame) return e.wait == WaitKind::EndOfFrame;
    switch (e.wait) {
    case WaitKind::Seconds: return time_.time() + kEpsilon >= e.until;
    case WaitKind::SecondsRealtime: return time_.unscaledTime() + kEpsilon >= e.until;
    case WaitKind::NextFrame: return time_.frameCount() > e.frame;
    case WaitKind::Until: return !e.predicate || e.predicate();
    default: return false;
    }
}

void RoutineScheduler::Resume(RoutineEntry& e) {
    e.wait = WaitKind::None;
    e.predicate = nullptr;
    RoutineScheduler* previous = gRunning;
    gRunning = this;
    ++depth_;
    // A routine that starts or ends a nested one hands the step over here.
    do {
        e.handOver = false;
        e.leaf.resume();
    } while (e.handOver && e.leaf);
    --depth_;
    gRunning = previous;
}

void RoutineScheduler::Destroy(RoutineEntry& e) {
    e.stopped = true;
    if (e.root) {
        // Destroying the root frame destroys nested routines it holds.
        auto root = std::exchange(e.root, {});
        root.destroy();
    }
    e.leaf = {};
}

void RoutineScheduler::Purge() {
    for (auto& e : entries_)
        if ((e->stopped || e->finished) && e->root) Destroy(*e);
    std::erase_if(entries_, [](auto& e) { return !e->root; });
}

void RoutineScheduler::Step() {
    size_t n = entries_.size();
    for (size_t i = 0; i < n && i < entries_.size(); ++i) {
        RoutineEntry& e = *entries_[i];
        if (Due(e, false)) Resume(e);
    }
    if (depth_ == 0) Purge();
}

void RoutineScheduler::StepEndOfFrame() {
    size_t n = entries_.size();
    for (size_t i = 0; i < n && i < entries_.size(); ++i) {
        RoutineEntry& e = *entries_[i];
        if (Due(e, true)) Resume(e);
    }
    if (depth_ == 0) Purge();
}

}  // namespace platform
