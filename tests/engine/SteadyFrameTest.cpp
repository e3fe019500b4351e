// Steady play allocates nothing per frame: the scene idles on the start screen with its
// timers ticking (a routine a second) and its broadcast every frame.
#include <gtest/gtest.h>

#include "../support/AllocationCounter.h"
#include "../support/GameHarness.h"
#include "engine/core/Log.h"

TEST(SteadyFrameTest, IdleFramesAllocateNothingOnceWarm) {
    auto quiet = engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    {
        GameHarness game;
        game.Frames(300);  // set-up done, routine frames pooled, requests settled
        AllocationCounter counter;
        game.Frames(600);  // ten seconds: ten ticks of each running timer
        EXPECT_EQ(counter.Count(), 0u);
    }
    engine::Log::SetSink(std::move(quiet));
}
