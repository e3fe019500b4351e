// The listener thread natively, the main loop's queue in the browser build.
#include "platform/sdk/ListenerThread.h"

#include <exception>
#include <string>
#include <utility>

#include "engine/core/Log.h"

namespace platform::sdk {

#ifdef __EMSCRIPTEN__
constexpr bool kThreaded = false;
#else
constexpr bool kThreaded = true;
#endif

ListenerThread::ListenerThread() {
    if constexpr (kThreaded) worker = std::thread([this] { Work(); });
}

ListenerThread::~ListenerThread() {
    {
        std::lock_guard lock(mutex);
        ReleaseHeld();
        stopping = true;
    }
    changed.notify_all();
    if (worker.joinable()) {
        worker.join();
    } else {
        Sync();
    }
}

void ListenerThread::Post(std::function<void()> call) {
    {
        std::lock_guard lock(mutex);
        queue.push_back(std::move(call));
        ++posted;
    }
    changed.notify_all();
}

void ListenerThread::PostForNextFrame(std::function<void()> call) {
    std::lock_guard lock(mutex);
    held.push_back(std::move(call));
}

void ListenerThread::ReleaseHeld() {
    posted += held.size();
    for (std::function<void()>& call : held) queue.push_back(std::move(call));
    held.clear();
}

void ListenerThread::Run(std::function<void()>& call) {
    try {
        call();
    } catch (const std::exception& e) {
        std::lock_guard lock(mutex);
        ++errors;
        engine::Log::Warning(std::string("sdk: a listener call failed: ") + e.what());
    }
    call = nullptr;  // what it holds goes before the next call is taken
}

void ListenerThread::Work() {
    std::unique_lock lock(mutex);
    for (;;) {
        changed.wait(lock, [this] { return stopping || !queue.empty(); });
        if (queue.empty()) return;  // stopping, and every call made
        std::function<void()> call = std::move(queue.front());
        queue.pop_front();
        lock.unlock();
        Run(call);
        lock.lock();
        ++made;
        changed.notify_all();
    }
}

void ListenerThread::Sync() {
    if constexpr (kThreaded) {
        if (OnThread()) return;
        std::unique_lock lock(mutex);
        ReleaseHeld();
        const std::uint64_t target = posted;
        // Most frames post nothing: the thread is woken only when it has calls to make.
        if (made < target) changed.notify_all();
        changed.wait(lock, [this, target] { return made >= target; });
    } else {
        // The main loop makes the calls itself, those posted before it began.
        std::unique_lock lock(mutex);
        ReleaseHeld();
        for (std::uint64_t target = posted; made < target; ++made) {
            std::function<void()> call = std::move(queue.front());
            queue.pop_front();
            lock.unlock();
            Run(call);
            lock.lock();
        }
    }
}

bool ListenerThread::OnThread() const {
    return kThreaded && std::this_thread::get_id() == worker.get_id();
}

int ListenerThread::Errors() const {
    std::lock_guard lock(mutex);
    return errors;
}

}  // namespace platform::sdk
