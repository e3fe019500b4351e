// Event<Args...>: a multicast list of listeners (the Observer pattern). Listeners join with
// Add, which returns a handle, and leave with Remove(handle). Invoke calls the listeners that
// were joined when it started, in joining order; a listener that leaves during the call is
// skipped if it has not run yet, one that joins runs from the next Invoke on. An event with no
// listener does nothing when invoked.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <utility>

namespace engine {

using EventHandle = std::uint64_t;

template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;

    EventHandle Add(Listener listener) {
        EventHandle handle = ++lastHandle;
        entries.push_back(Entry{handle, std::move(listener), true});
        return handle;
    }

    // Removing an unknown or already removed handle is harmless.
    void Remove(EventHandle handle) {
        for (auto& e : entries) {
            if (e.handle == handle && e.alive) {
                e.alive = false;
                ++deadCount;
            }
        }
        if (depth == 0) Compact();
    }

    bool HasListeners() const { return entries.size() > deadCount; }
    std::size_t Count() const { return entries.size() - deadCount; }

    void Invoke(Args... args) {
        // Iterate by index over the entries present at the start: joins during the call are
        // appended behind `end` and removals only mark entries, so nothing is copied.
        const std::size_t end = entries.size();
        ++depth;
        try {
            for (std::size_t i = 0; i < end; ++i) {
                if (entries[i].alive) {
                    entries[i].listener(args...);
                }
            }
        } catch (...) {
            --depth;
            if (depth == 0) Compact();
            throw;
        }
        --depth;
        if (depth == 0) Compact();
    }

    void Clear() {
        if (depth == 0) {
            entries.clear();
            deadCount = 0;
        } else {
            for (auto& e : entries) {
                if (e.alive) ++deadCount;
                e.alive = false;
            }
        }
    }

private:
    struct Entry {
        EventHandle handle;
        Listener listener;
        bool alive;
    };

    void Compact() {
        if (deadCount == 0) return;
        std::erase_if(entries, [](const Entry& e) { return !e.alive; });
        deadCount = 0;
    }

    // A deque keeps references stable when a listener joins during Invoke.
    std::deque<Entry> entries;
    std::size_t deadCount = 0;
    int depth = 0;
    EventHandle lastHandle = 0;
};

}  // namespace engine
