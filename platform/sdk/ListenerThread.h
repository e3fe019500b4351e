// ListenerThread: where the SDK stand-in calls the game's ad listeners, as a real SDK calls
// them on a thread of its own.
//
// Natively it is a thread of its own. Post() queues a call; Sync(), which the game session
// calls once per frame before the frame runs, hands the thread every call posted before it
// and returns when the thread has made them. That is how the main loop and the thread meet,
// and why a command gives the same report twice: a listener call posted during frame N
// (show() from a button, a close from the card) has always set its flag before frame N + 1's
// hand-over looks, and never while frame N is still running (the thread made calls as soon as
// they were posted once, so a busy machine decided whether the rest of frame N saw the flag,
// and a run's report changed from one try to the next). The main thread never waits for anything
// slow: the thread does nothing but these listener calls (each takes the ad bridge's lock
// and sets a flag), loading and countdowns run on the game clock, and Sync waits only for the
// calls already posted, not for any posted while it waits (a test firing from another thread
// cannot hold a frame up). In the browser build there are no threads: Post queues and Sync
// makes the calls on the main loop, at the same point of the frame, so both builds give the
// same run.
//
// A call that throws is counted and written to the log; it never reaches the poster.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace platform::sdk {

class ListenerThread {
public:
    ListenerThread();
    ~ListenerThread();  // makes every call still queued, then stops the thread
    ListenerThread(const ListenerThread&) = delete;
    ListenerThread& operator=(const ListenerThread&) = delete;

    // Any thread.
    void Post(std::function<void()> call);
    // Returns once every call posted before it has been made (natively: by the thread).
    void Sync();
    // Whether the caller is the listener thread (always false in the browser build).
    bool OnThread() const;
    // Calls that threw.
    int Errors() const;

private:
    void Run(std::function<void()>& call);
    void Work();

    mutable std::mutex mutex;
    std::condition_variable changed;
    std::deque<std::function<void()>> queue;
    std::uint64_t posted = 0;  // calls queued so far
    std::uint64_t made = 0;    // calls made so far
    std::uint64_t handed = 0;  // calls the last Sync handed to the thread
    int errors = 0;
    bool stopping = false;
    std::thread worker;
};

}  // namespace platform::sdk
