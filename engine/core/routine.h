#pragma once
// Delayed work as C++20 coroutines. A routine belongs to a node (usually through a
// Behaviour) and is stopped when that node is destroyed; it never resumes after.
//
//   Routine blink(NodeHandle h) {
//       co_await wait_seconds(0.5f);      // scaled game time: frozen at time scale 0
//       if (!h.resolve()) co_return;      // re-resolve after every wait
//   }
#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace tr {

class World;

enum class WaitKind : uint8_t { None, Scaled, Realtime, NextFrame, EndOfFrame };

class Routine {
public:
    struct promise_type {
        World* world = nullptr;
        WaitKind wait = WaitKind::None;
        double until = 0;       // Scaled: game time; Realtime: unscaled time
        uint64_t frame = 0;     // NextFrame: frame of the suspension
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    ~Routine() {
        if (h_) h_.destroy();
    }
    Handle release() { return std::exchange(h_, {}); }

private:
    Handle h_;
};

struct WaitAwaiter {
    WaitKind kind;
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

inline WaitAwaiter wait_seconds(float s) { return {WaitKind::Scaled, s}; }
inline WaitAwaiter wait_realtime(float s) { return {WaitKind::Realtime, s}; }
inline WaitAwaiter next_frame() { return {WaitKind::NextFrame, 0}; }
inline WaitAwaiter end_of_frame() { return {WaitKind::EndOfFrame, 0}; }

using RoutineId = uint32_t;

}  // namespace tr
