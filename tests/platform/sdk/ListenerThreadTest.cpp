// ctest-label: thread
// The SDK stand-in's listener thread and the main loop: a call the frame caused waits for the
// next frame's Sync even while the thread is busy with calls that came in after it, so the game
// hears it on the next frame in every run (made at once, it sometimes landed while its own
// frame still ran, and the same command gave two different runs); the network's calls are
// made at once; everything held is made, in order and on the thread, by Sync or at the end.
#include <gtest/gtest.h>

#include <functional>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/sdk/ListenerThread.h"

namespace {

using platform::sdk::ListenerThread;

// What the calls did, in the order the thread made them.
struct Trace {
    std::mutex mutex;
    std::vector<std::string> made;
    bool offMain = true;  // every call came on another thread than the test's
    std::thread::id main = std::this_thread::get_id();

    std::function<void()> Call(std::string name) {
        return [this, name = std::move(name)] {
            std::lock_guard lock(mutex);
            made.push_back(name);
            offMain = offMain && std::this_thread::get_id() != main;
        };
    }
    std::vector<std::string> Made() {
        std::lock_guard lock(mutex);
        return made;
    }
};

TEST(ListenerThread, ACallOfTheFrameWaitsForTheNextSyncWhileTheNetworksComeAtOnce) {
    Trace trace;
    ListenerThread thread;
    thread.PostForNextFrame(trace.Call("closed"));
    // A call from the network, after it: once the thread has made it, it would have made the
    // held call first had that been queued.
    std::promise<void> networkMade;
    thread.Post([&] {
        trace.Call("network")();
        networkMade.set_value();
    });
    networkMade.get_future().wait();
    EXPECT_EQ(trace.Made(), std::vector<std::string>{"network"}) << "made before the next frame";

    thread.Sync();
    EXPECT_EQ(trace.Made(), (std::vector<std::string>{"network", "closed"}));
    EXPECT_TRUE(trace.offMain);
}

TEST(ListenerThread, SyncMakesTheHeldCallsInOrderAndTheEndMakesWhatIsLeft) {
    Trace trace;
    {
        ListenerThread thread;
        for (const char* name : {"impression", "rewarded", "closed"})
            thread.PostForNextFrame(trace.Call(name));
        thread.Sync();
        EXPECT_EQ(trace.Made(), (std::vector<std::string>{"impression", "rewarded", "closed"}));
        // A Sync with nothing held returns at once; a call held at the end is still made.
        thread.Sync();
        thread.PostForNextFrame(trace.Call("last"));
    }
    EXPECT_EQ(trace.Made().back(), "last");
    EXPECT_TRUE(trace.offMain);
}

}  // namespace
