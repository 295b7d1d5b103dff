#pragma once
#include "platform/Coroutine.h"
#include <cstdint>
#include <functional>
#include <type_traits>
#include <utility>

namespace platform {

class Behaviour;
struct RoutineEntry;

// A step sequence written as a C++20 coroutine:
//
//   Routine Blink() { co_await WaitSeconds(0.5f); ...; co_await Other(); }
//
// Calling the function creates the routine suspended; Behaviour::StartRoutine
// runs it at once up to its first wait. `co_await` of another Routine runs
// that one in place and continues when it ends.
class [[nodiscard]] Routine {
public:
    struct promise_type {
        RoutineEntry* entry = nullptr;
        std::coroutine_handle<promise_type> continuation;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            void await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) { Reset(); handle_ = std::exchange(o.handle_, {}); }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool valid() const { return static_cast<bool>(handle_); }
    Handle release() { return std::exchange(handle_, {}); }

    // Awaiting a routine runs it as a nested step. The hand-over between a
    // routine and the one it awaits goes through the scheduler (no
    // symmetric transfer, which would need tail calls in WebAssembly).
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    void await_suspend(Handle parent) noexcept;
    void await_resume() noexcept {}

private:
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

// What a suspended routine waits for.
enum class WaitKind { None, Seconds, SecondsRealtime, NextFrame, EndOfFrame, Until };

struct RoutineEntry {
    uint64_t id = 0;
    Behaviour* owner = nullptr;
    Routine::Handle root;
    Routine::Handle leaf;  // innermost running routine
    bool handOver = false;  // leaf changed while suspending: the scheduler resumes it next
    WaitKind wait = WaitKind::None;
    double until = 0;        // target time for Seconds / SecondsRealtime
    uint64_t frame = 0;      // frame the wait was requested in (NextFrame)
    std::function<bool()> predicate;
    bool finished = false;
    bool stopped = false;
};

// Weak handle to a started routine; safe to keep after it ended.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(uint64_t id) : id_(id) {}
    uint64_t id() const { return id_; }
    explicit operator bool() const { return id_ != 0; }
    bool IsRunning() const;
    void Clear() { id_ = 0; }

private:
    uint64_t id_ = 0;
};

namespace detail {
// Trivially destructible on purpose: GCC 12 may destroy a co_await operand
// temporary twice, so the predicate lives on the heap and is handed to the
// routine's entry (or freed) exactly once.
struct WaitAwaiter {
    WaitKind kind;
    double amount = 0;
    std::function<bool()>* predicate = nullptr;
    bool await_ready() noexcept;
    void await_suspend(Routine::Handle h) noexcept;
    void await_resume() noexcept;
};
}  // namespace detail

// Waits `seconds` of scaled game time (resumes in the first frame at or past it).
detail::WaitAwaiter WaitSeconds(float seconds);
// Waits `seconds` of real (unscaled) time.
detail::WaitAwaiter WaitSecondsRealtime(float seconds);
// Resumes in the next frame's routine step.
detail::WaitAwaiter NextFrame();
// Resumes at the end of the current frame (after tweens and rendering).
detail::WaitAwaiter EndOfFrame();
// Resumes in the first routine step in which `predicate` is true (checked at
// once too). GCC 12 destroys the temporaries of a co_await expression twice,
// so a predicate written in place may capture only trivially destructible
// things (pointers, numbers); pass anything else as a named variable.
template <class F>
detail::WaitAwaiter WaitUntil(F&& predicate) {
    static_assert(std::is_lvalue_reference_v<F> || std::is_trivially_destructible_v<std::decay_t<F>>,
                  "capture only pointers or numbers in an in-place WaitUntil predicate");
    return {WaitKind::Until, 0, new std::function<bool()>(std::forward<F>(predicate))};
}

}  // namespace platform
