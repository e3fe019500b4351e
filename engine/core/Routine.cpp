#include "engine/core/Routine.h"

#include <array>
#include <vector>

namespace engine {
namespace {

// Frames are rounded up to 64-byte classes; each class keeps its freed blocks for reuse.
constexpr std::size_t kClassBytes = 64;
constexpr std::size_t kClasses = 64;  // frames up to 4 KiB are pooled, larger ones are not

struct FramePool {
    std::array<std::vector<void*>, kClasses> freeLists;
    std::size_t live = 0;
    ~FramePool() { Trim(); }
    void Trim() {
        for (auto& list : freeLists) {
            for (void* p : list) ::operator delete(p);
            list.clear();
            list.shrink_to_fit();
        }
    }
};

FramePool& Pool() {
    thread_local FramePool pool;
    return pool;
}

std::size_t ClassOf(std::size_t size) {
    return (size + kClassBytes - 1) / kClassBytes;
}

bool WaitIsOver(const Routine::promise_type& p) {
    if (Time::frameCount() <= p.suspendedFrame) return false;
    switch (p.waitKind) {
        case Routine::WaitKind::None:
        case Routine::WaitKind::Frame:
            return true;
        // A tiny tolerance: the clock is counted from frames and is exact up to rounding.
        case Routine::WaitKind::Seconds:
            return Time::time() + 1e-9 >= p.resumeAt;
        case Routine::WaitKind::Until:
            return !p.until || p.until();
    }
    return true;
}

}  // namespace

void* Routine::promise_type::operator new(std::size_t size) {
    auto& pool = Pool();
    ++pool.live;
    const std::size_t c = ClassOf(size);
    if (c < kClasses) {
        auto& list = pool.freeLists[c];
        if (!list.empty()) {
            void* p = list.back();
            list.pop_back();
            return p;
        }
        return ::operator new(c* kClassBytes);
    }
    return ::operator new(size);
}

void Routine::promise_type::operator delete(void* p, std::size_t size) noexcept {
    auto& pool = Pool();
    --pool.live;
    const std::size_t c = ClassOf(size);
    if (c < kClasses) {
        try {
            pool.freeLists[c].push_back(p);
            return;
        } catch (...) {
        }
    }
    ::operator delete(p);
}

void Routine::TrimPool() {
    Pool().Trim();
}
std::size_t Routine::LiveFrames() {
    return Pool().live;
}

bool Routine::Step() {
    if (!handle || handle.done()) return false;
    // Walk down to the innermost routine that is being waited on.
    Handle current = handle;
    while (current.promise().child) current = current.promise().child;
    if (!WaitIsOver(current.promise())) return true;
    for (;;) {
        auto& p = current.promise();
        p.waitKind = WaitKind::None;
        p.until = nullptr;
        current.resume();
        if (p.error) {
            auto error = p.error;
            p.error = nullptr;
            std::rethrow_exception(error);
        }
        if (!current.done()) return true;
        Handle parent = p.parent;
        if (!parent) return false;  // the outermost routine has finished
        // The inner routine is over: the outer one continues in the same pass.
        parent.promise().child = {};
        current = parent;
    }
}

bool Routine::ChildAwaiter::await_ready() {
    // Run the inner routine up to its first wait; if it finishes at once, go straight on.
    if (!inner.handle) return true;
    inner.handle.resume();
    if (inner.handle.promise().error) std::rethrow_exception(inner.handle.promise().error);
    return inner.handle.done();
}

void Routine::ChildAwaiter::await_suspend(Handle outer) {
    outer.promise().child = inner.handle;
    inner.handle.promise().parent = outer;
}

void Routine::ChildAwaiter::await_resume() {}

}  // namespace engine
