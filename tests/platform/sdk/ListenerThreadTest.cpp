// ctest-label: thread
// The SDK stand-in's listener thread: a call posted during a frame is made at the next
// frame's hand-over, and never while the frame that posted it is still running, however soon
// the thread could have got to it; a call posted from the listener thread itself waits for the
// hand-over after; the calls still queued are made when it stops.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "platform/sdk/ListenerThread.h"

namespace {

using platform::sdk::ListenerThread;

TEST(ListenerThread, ACallPostedDuringAFrameIsMadeAtTheNextHandOverOnly) {
    std::atomic<int> made{0};
    std::atomic<bool> onThread{false};
    {
        ListenerThread listeners;
        listeners.Post([&] {
            onThread = listeners.OnThread();
            ++made;
        });
        // The rest of the frame: the thread is idle and could have made it long ago.
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        EXPECT_EQ(made, 0) << "the call was made while the posting frame ran";
        listeners.Sync();
        EXPECT_EQ(made, 1);
        EXPECT_TRUE(onThread);

        // A call that posts another: the second waits for the following hand-over.
        listeners.Post([&] { listeners.Post([&] { made += 10; }); });
        listeners.Sync();
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        EXPECT_EQ(made, 1);
        listeners.Sync();
        EXPECT_EQ(made, 11);

        listeners.Post([&] { made += 100; });
    }
    EXPECT_EQ(made, 111) << "stopping makes the calls still queued";
}

}  // namespace
