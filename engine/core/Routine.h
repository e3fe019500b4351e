// Timed routines as C++20 coroutines. A component starts one with
//   StartRoutine("WaiteShow", WaiteShow());
// and inside it waits with `co_await Wait(1.0f)` (game seconds), `co_await NextFrame()`,
// `co_await WaitUntil(predicate)` or `co_await OtherRoutine()` (runs the other one to its
// end first). A started routine runs at once up to its first wait, like the engine's own
// routines always have; afterwards the scene's routine pass resumes it, once per frame at
// most, after the components' Update (see Scene.h for the frame order). A routine never
// resumes in the frame in which it suspended. Stopping a routine (by name, all of a
// component's, or by destroying the component) ends it where it waits: its locals are
// destroyed and nothing after the wait runs.
//
// Coroutine frames come from a small free-list pool, so a routine that is started again and
// again during play (the once-a-second timer ticks) does not touch the heap after warm-up.
#pragma once

#include <cstddef>
#include <exception>
#include <functional>
#include <utility>

#include "engine/core/Coroutine.h"
#include "engine/core/Time.h"

namespace engine {

class Routine {
public:
    struct promise_type;
    using Handle = co::coroutine_handle<promise_type>;

    enum class WaitKind { None, Seconds, Frame, Until };

    struct promise_type {
        WaitKind waitKind = WaitKind::None;
        double resumeAt = 0;
        long long suspendedFrame = -1;
        std::function<bool()> until;
        Handle child;   // a routine this one awaits
        Handle parent;  // the routine awaiting this one
        std::exception_ptr error;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        co::suspend_always initial_suspend() noexcept { return {}; }
        co::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        static void* operator new(std::size_t size);
        static void operator delete(void* p, std::size_t size) noexcept;
    };

    Routine() = default;
    explicit Routine(Handle h) : handle(h) {}
    Routine(Routine&& o) noexcept : handle(std::exchange(o.handle, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            handle = std::exchange(o.handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool valid() const { return static_cast<bool>(handle); }
    bool done() const { return !handle || handle.done(); }

    // Runs the routine until its next wait is due and not yet over. Returns false once it
    // has finished. Rethrows an exception that escaped the routine's body.
    bool Step();

    // Frees the pooled coroutine frames that are not in use (the game's clean-up pass).
    static void TrimPool();
    // Frames handed out and not yet returned; for tests.
    static std::size_t LiveFrames();

    // Awaiting a routine from inside another one: the inner routine starts at once and the
    // outer one continues when the inner one has finished.
    struct ChildAwaiter {
        Routine& inner;
        bool await_ready();
        void await_suspend(Handle outer);
        void await_resume();
    };
    ChildAwaiter operator co_await() & { return ChildAwaiter{*this}; }
    ChildAwaiter operator co_await() && { return ChildAwaiter{*this}; }

private:
    void Reset() {
        if (handle) handle.destroy();
        handle = {};
    }
    Handle handle;
};

// co_await Wait(seconds): resumes on the first frame whose game time is at least the time of
// the wait plus `seconds` (never in the same frame).
struct Wait {
    double seconds;
    explicit Wait(double s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        auto& p = h.promise();
        p.waitKind = Routine::WaitKind::Seconds;
        p.resumeAt = Time::time() + seconds;
        p.suspendedFrame = Time::frameCount();
    }
    void await_resume() const noexcept {}
};

// co_await NextFrame(): resumes in the next frame's routine pass.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        auto& p = h.promise();
        p.waitKind = Routine::WaitKind::Frame;
        p.suspendedFrame = Time::frameCount();
    }
    void await_resume() const noexcept {}
};

// co_await WaitUntil(pred): checked from the next frame on, resumes when pred() is true.
// Keep it in a named local (`WaitUntil done(pred); co_await done;`): GCC 12 mishandles
// awaited temporaries that own resources and may destroy what the predicate captured twice.
struct WaitUntil {
    std::function<bool()> predicate;
    explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) {
        auto& p = h.promise();
        p.waitKind = Routine::WaitKind::Until;
        p.until = std::move(predicate);
        p.suspendedFrame = Time::frameCount();
    }
    void await_resume() const noexcept {}
};

}  // namespace engine
