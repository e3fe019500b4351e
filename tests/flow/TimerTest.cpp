// The hub's three second-by-second timers in the real scene, headless (the gift timer on the
// start screen's gift button, the death timer that allows the game-over interstitial, the
// run timer), their "mm:ss" text, and the frame-driven GameTimer the screens use.
//
// A tick waits one second of game time and the next tick starts on the frame after, so a
// tick lasts 61 frames of 1/60 s; the checks below count frames exactly.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/ui/Text.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameTimer.h"
#include "game/profile/PlayerInfo.h"
#include "game/ui/StartPanel.h"
#include "tests/support/GameHarness.h"

namespace {
// Counting from a start, tick k lands k * 61 frames later, so a count of n seconds reaches zero at
// frame n * 61. What depends on zero, the unlocked gift or the raised flag, is expected one frame
// after that.
constexpr int kTick = 61;  // frames per timer tick
GameManager* TimerGm() {
    return GameManager::Instance();
}
StartPanel* Start() {
    return StartPanel::Instance();
}
}  // namespace

// ---- gift timer ------------------------------------------------------------------------------

TEST(GiftTimer, LockedFromLaunchCountingDownFromTwoMinutesThenUnlocks) {
    GameHarness h;
    h.Frames(1);
    EXPECT_FALSE(Start()->GiftAvailable());
    EXPECT_TRUE(Start()->giftBG->activeSelf());
    EXPECT_EQ(Start()->timerText->text, "02:00");

    // Every text shown, with the frame it first appeared on.
    std::vector<std::pair<std::string, int>> shown = {{"02:00", 1}};
    int unlockedAt = -1;
    // The bound is 7391 frames, 70 past the expected unlock at 7321. That is more than one tick,
    // so a further text after 00:00 would still be recorded and break the size check.
    for (int frame = 2; frame <= 121 * kTick + 10; ++frame) {
        h.Frames(1);
        // Compares with the latest text only, so a text that came back later would be recorded a
        // second time instead of being hidden.
        if (Start()->timerText->text != shown.back().first)
            shown.push_back({Start()->timerText->text, frame});
        if (unlockedAt < 0 && Start()->GiftAvailable()) unlockedAt = frame;
        // Tested after the line that records the unlock, so the unlocking frame itself is exempt
        // while each frame before it must still show the locked picture.
        if (unlockedAt < 0) {
            ASSERT_TRUE(Start()->giftBG->activeSelf()) << "frame " << frame;
        }
    }

    // An assert rather than an expect, because the fixed indexes 60 and 61 below would run past
    // the end of a shorter list.
    ASSERT_EQ(shown.size(), 121u);  // 02:00 down to 00:00, each once
    for (std::size_t i = 0; i < shown.size(); ++i) {
        // For i = 61, 59 seconds are left, so the text is 00:59 and it must first appear on frame
        // 1 + 61 * 61 = 3722.
        const int left = 120 - static_cast<int>(i);
        EXPECT_EQ(shown[i].first, GameManager::TimerText(static_cast<float>(left)));
        EXPECT_EQ(shown[i].second, 1 + kTick * static_cast<int>(i)) << shown[i].first;
    }
    EXPECT_EQ(shown[1].first, "01:59");
    EXPECT_EQ(shown[60].first, "01:00");
    EXPECT_EQ(shown[61].first, "00:59");
    EXPECT_EQ(shown.back().first, "00:00");
    // It unlocks on the frame that shows 00:00, and stays unlocked.
    EXPECT_EQ(unlockedAt, 1 + 120 * kTick);
    EXPECT_TRUE(Start()->GiftAvailable());
    EXPECT_FALSE(Start()->giftBG->activeSelf());
    EXPECT_FALSE(TimerGm()->isStartLiftTimer);
    EXPECT_FLOAT_EQ(TimerGm()->giftTimer, 0.0f);
    h.Frames(3 * kTick);
    EXPECT_EQ(Start()->timerText->text, "00:00");
    // The text can't reveal a count that ran on below zero, since TimerText gives 00:00 for
    // negative values too. Only the raw number shows that ticking ended.
    EXPECT_FLOAT_EQ(TimerGm()->giftTimer, 0.0f);
}

TEST(GiftTimer, StartingAtZeroUnlocksOnTheNextFrameWithoutATick) {
    GameHarness h;
    h.Frames(1);
    ASSERT_FALSE(Start()->GiftAvailable());
    ASSERT_EQ(Start()->timerText->text, "02:00");

    // This replaces the two-minute countdown begun at launch, whose first tick is still waiting at
    // this point.
    TimerGm()->StartLiftTimer(0);
    h.Frames(1);
    EXPECT_TRUE(Start()->GiftAvailable());
    EXPECT_FALSE(Start()->giftBG->activeSelf());
    EXPECT_EQ(Start()->timerText->text, "00:00");
    EXPECT_FALSE(TimerGm()->isStartLiftTimer);
    h.Frames(3 * kTick);
    EXPECT_TRUE(Start()->GiftAvailable());
    EXPECT_EQ(Start()->timerText->text, "00:00");
    // If the launch countdown's waiting tick still counted, giftTimer would drop to -1 here while
    // the text went on reading 00:00.
    EXPECT_FLOAT_EQ(TimerGm()->giftTimer, 0.0f) << "no tick may run after a start at zero";
}

TEST(GiftTimer, TakingAGiftLocksTheButtonForTheNextWait) {
    GameHarness h;
    h.Frames(1);
    TimerGm()->StartLiftTimer(0);
    h.Frames(1);
    ASSERT_TRUE(Start()->GiftAvailable());

    TimerGm()->StartLiftTimer(3);  // the start screen's next waiting time
    h.Frames(1);
    EXPECT_FALSE(Start()->GiftAvailable());
    EXPECT_EQ(Start()->timerText->text, "00:03");
    // With the frame above this makes 183 frames since the start, the last one that still shows
    // 00:01. Frame 184, which is 3 * 61 + 1, shows 00:00 and unlocks together.
    h.Frames(3 * kTick - 1);
    EXPECT_FALSE(Start()->GiftAvailable());
    EXPECT_EQ(Start()->timerText->text, "00:01");
    h.Frames(1);
    EXPECT_TRUE(Start()->GiftAvailable());
    EXPECT_EQ(Start()->timerText->text, "00:00");
}

// ---- death timer ----------------------------------------------------------------------------

TEST(DeathTimer, NoPlayTimeAllowsTheAdvertOnTheNextFrame) {
    GameHarness h;
    h.Frames(1);
    PlayerInfo* info = PlayerInfo::Instance();
    info->CloudGameTime = 0;
    // Set beforehand so that the check after the start proves StartDieTimer clears the flag,
    // rather than finding it false already.
    info->isPlayDiedAD = true;
    TimerGm()->StartDieTimer();
    EXPECT_FALSE(info->isPlayDiedAD);
    EXPECT_FLOAT_EQ(TimerGm()->dieTimer, 0.0f);
    h.Frames(1);
    EXPECT_TRUE(info->isPlayDiedAD);
    EXPECT_FALSE(TimerGm()->isStartDieTimer);
    h.Frames(2 * kTick);
    EXPECT_TRUE(info->isPlayDiedAD);
    EXPECT_FLOAT_EQ(TimerGm()->dieTimer, 0.0f);
}

TEST(DeathTimer, CountsThePlayTimeDownSecondBySecond) {
    GameHarness h;
    h.Frames(1);
    PlayerInfo* info = PlayerInfo::Instance();
    info->CloudGameTime = 3;
    TimerGm()->StartDieTimer();
    EXPECT_FLOAT_EQ(TimerGm()->dieTimer, 3.0f);
    // Each round checks both sides of a tick: for k = 1 the timer reads 3 after 60 frames and 2
    // after 61. The flag must stay down even in the last round, where the timer has just reached
    // 0.
    for (int k = 1; k <= 3; ++k) {
        h.Frames(kTick - 1);
        EXPECT_FLOAT_EQ(TimerGm()->dieTimer, static_cast<float>(4 - k))
            << "one frame before tick " << k;
        h.Frames(1);
        EXPECT_FLOAT_EQ(TimerGm()->dieTimer, static_cast<float>(3 - k)) << "tick " << k;
        EXPECT_FALSE(info->isPlayDiedAD);
    }
    // Zero was reached on frame 183; the flag goes up and the timer switches itself off on frame
    // 184.
    h.Frames(1);
    EXPECT_TRUE(info->isPlayDiedAD);
    EXPECT_FALSE(TimerGm()->isStartDieTimer);
    h.Frames(2 * kTick);
    EXPECT_FLOAT_EQ(TimerGm()->dieTimer, 0.0f);
}

TEST(DeathTimer, StoppedTimerFinishesTheTickUnderWayAndNothingMore) {
    GameHarness h;
    h.Frames(1);
    PlayerInfo* info = PlayerInfo::Instance();
    info->CloudGameTime = 2;
    TimerGm()->StartDieTimer();
    // Stops the count 30 frames into its first tick, leaving 31 frames of that wait to run.
    h.Frames(30);
    TimerGm()->StopDieTimer();
    EXPECT_FALSE(TimerGm()->isStartDieTimer);
    EXPECT_FALSE(TimerGm()->isSetDieTimer);
    h.Frames(5 * kTick);
    // Stopping doesn't cancel the wait already begun, so 2 still drops to 1. No second tick
    // follows, although five ticks' worth of frames pass.
    EXPECT_FLOAT_EQ(TimerGm()->dieTimer, 1.0f);  // the tick under way completed
    EXPECT_FALSE(info->isPlayDiedAD);
    EXPECT_FALSE(TimerGm()->isStartDieTimer);

    // A fresh start counts from the play time again.
    TimerGm()->StartDieTimer();
    EXPECT_FLOAT_EQ(TimerGm()->dieTimer, 2.0f);
    // 123 frames: zero comes at 122 and the flag one frame later. The earlier stop must therefore
    // leave nothing behind that shifts the new count.
    h.Frames(2 * kTick + 1);
    EXPECT_TRUE(info->isPlayDiedAD);
}

// Guards against two counts running at once. The tick begun before the stop would land 31 frames
// after the restart, and it must not take a second off the new count.
TEST(DeathTimer, RestartWhileATickIsUnderWayCountsAtOneSecondPerSecond) {
    GameHarness h;
    h.Frames(1);
    PlayerInfo* info = PlayerInfo::Instance();
    info->CloudGameTime = 4;
    TimerGm()->StartDieTimer();
    h.Frames(30);
    TimerGm()->StopDieTimer();  // game over, and the next run starts half a second later
    TimerGm()->StartDieTimer();
    // Were the old tick counted as well, the timer would go 4 to 3 at frame 31, then reach 0 at
    // frame 183, and the flag would already be up by frame 244.
    h.Frames(4 * kTick);
    EXPECT_FLOAT_EQ(TimerGm()->dieTimer, 0.0f);
    EXPECT_FALSE(info->isPlayDiedAD) << "four seconds of play passed only this frame";
    h.Frames(1);
    EXPECT_TRUE(info->isPlayDiedAD);
    h.Frames(3 * kTick);
    EXPECT_FLOAT_EQ(TimerGm()->dieTimer, 0.0f);
}

// ---- run timer ------------------------------------------------------------------------------

TEST(RunTimer, CountsOneSecondPerTickOfSixtyOneFrames) {
    GameHarness h;
    h.Frames(1);
    // A leftover value, so that the zero read after the start shows that StartDieTimer2 resets the
    // count.
    TimerGm()->dieTimer2 = 40;
    TimerGm()->StartDieTimer2();
    EXPECT_EQ(TimerGm()->dieTimer2, 0);
    for (int k = 1; k <= 6; ++k) {
        h.Frames(kTick - 1);
        ASSERT_EQ(TimerGm()->dieTimer2, k - 1) << "one frame before tick " << k;
        h.Frames(1);
        ASSERT_EQ(TimerGm()->dieTimer2, k) << "tick " << k;
    }
    TimerGm()->StopDieTimer2();
    EXPECT_FALSE(TimerGm()->isStartDieTimer2);
    EXPECT_FALSE(TimerGm()->isSetDieTimer2);
    // The stop came exactly as tick 6 landed, before the next tick could begin, so nothing is
    // under way and the count stays at 6.
    h.Frames(5 * kTick);
    EXPECT_EQ(TimerGm()->dieTimer2, 6);
}

TEST(RunTimer, StoppedMidTickCompletesThatTickOnly) {
    GameHarness h;
    h.Frames(1);
    TimerGm()->StartDieTimer2();
    // 81 frames: one whole tick and 20 frames of the second. That second tick is the one which
    // still completes after the stop, making 2.
    h.Frames(kTick + 20);
    ASSERT_EQ(TimerGm()->dieTimer2, 1);
    TimerGm()->StopDieTimer2();
    h.Frames(5 * kTick);
    EXPECT_EQ(TimerGm()->dieTimer2, 2);
}

TEST(RunTimer, RestartWhileATickIsUnderWayStartsAFreshCount) {
    GameHarness h;
    h.Frames(1);
    TimerGm()->StartDieTimer2();
    h.Frames(kTick + 30);
    ASSERT_EQ(TimerGm()->dieTimer2, 1);
    TimerGm()->StopDieTimer2();  // level cleared, the next level starts at once
    TimerGm()->StartDieTimer2();
    ASSERT_EQ(TimerGm()->dieTimer2, 0);
    // The interrupted tick had 31 frames left, so if it survived the restart the count would read
    // 1 at frame 60, where the first check expects 0.
    for (int k = 1; k <= 5; ++k) {
        h.Frames(kTick - 1);
        EXPECT_EQ(TimerGm()->dieTimer2, k - 1) << "one frame before tick " << k;
        h.Frames(1);
        EXPECT_EQ(TimerGm()->dieTimer2, k) << "tick " << k;
    }
}

// ---- the remaining-time text -------------------------------------------------------------------

TEST(TimerText, MinutesAndSecondsOfTheWholeSecondsLeft) {
    // The fraction is dropped before the split into minutes and seconds, so 61.9 becomes 61 and
    // reads 01:01. Anything below zero is held at 00:00 instead of printing a minus sign.
    const std::pair<float, const char*> cases[] = {
        {120.0f, "02:00"}, {119.0f, "01:59"},  {60.0f, "01:00"}, {59.0f, "00:59"},
        {0.0f, "00:00"},   {61.9f, "01:01"},   {0.99f, "00:00"}, {9.5f, "00:09"},
        {600.0f, "10:00"}, {3599.0f, "59:59"}, {-1.0f, "00:00"}, {-0.5f, "00:00"},
        {-61.0f, "00:00"},
    };
    for (const auto& [seconds, text] : cases)
        EXPECT_EQ(GameManager::TimerText(seconds), text) << seconds << " s";
}

// ---- GameTimer -------------------------------------------------------------------------------

TEST(GameTimer, CountdownReadsEachSecondThenEnds) {
    GameTimer timer(TimerType::Minus);
    timer.StartTimer(3);
    std::vector<int> readings = {timer.GetTime()};
    // SetTimer looks for the end before it subtracts, so the step that brings the count to 0
    // doesn't finish it. A countdown from 3 in steps of one second needs a fourth call to end.
    for (int i = 0; i < 3; ++i) {
        timer.SetTimer(1);
        EXPECT_FALSE(timer.GetTimerState());
        readings.push_back(timer.GetTime());
    }
    EXPECT_EQ(readings, (std::vector<int>{3, 2, 1, 0}));
    EXPECT_TRUE(timer.IsRunning());
    timer.SetTimer(1);  // finds it at zero: the end
    EXPECT_TRUE(timer.GetTimerState());
    EXPECT_FALSE(timer.IsRunning());
    EXPECT_EQ(timer.GetTime(), 0);
    // Once ended, further steps change nothing: the count doesn't go negative and the end state
    // stays set until the next StartTimer.
    timer.SetTimer(1);
    EXPECT_EQ(timer.GetTime(), 0);
    EXPECT_TRUE(timer.GetTimerState());

    // Starting again clears the end.
    timer.StartTimer(1);
    EXPECT_FALSE(timer.GetTimerState());
    EXPECT_TRUE(timer.IsRunning());
    EXPECT_EQ(timer.GetTime(), 1);
}

TEST(GameTimer, CountdownMayEndOneStepBelowZero) {
    GameTimer timer(TimerType::Minus);
    timer.StartTimer(1);
    // Leaves 0.25, which is above zero, so the next step is taken in full and carries the count to
    // -0.5. Only the third call finds the count spent and ends it.
    timer.SetTimer(0.75f);
    timer.SetTimer(0.75f);  // 1 - 1.5: still running, below zero
    EXPECT_FALSE(timer.GetTimerState());
    EXPECT_TRUE(timer.IsRunning());
    EXPECT_EQ(timer.GetTime(), 0);  // -0.5 truncates toward zero
    timer.SetTimer(0.75f);
    EXPECT_TRUE(timer.GetTimerState());
    EXPECT_EQ(timer.GetTime(), 0);
}

TEST(GameTimer, StopwatchCountsOnlyWhileRunning) {
    GameTimer timer(TimerType::Add);
    timer.SetTimer(5);  // never started
    EXPECT_EQ(timer.GetTime(), 0);
    timer.StartTimer(0);
    for (int i = 0; i < 5; ++i) timer.SetTimer(0.5f);
    EXPECT_EQ(timer.GetTime(), 2);  // 2.5
    timer.SetTimer(0.4f);
    EXPECT_EQ(timer.GetTime(), 2);  // 2.9 is 2
    // Stopping keeps the 2.9 seconds counted so far and isn't an end, so GetTimerState stays false
    // while later steps are ignored.
    timer.StopTimer();
    timer.SetTimer(10);
    EXPECT_EQ(timer.GetTime(), 2);
    EXPECT_FALSE(timer.GetTimerState());

    // A screen shown for 61 frames stayed one second.
    timer.StartTimer(0);
    // 61 steps of 1/60 s add up to about 1.017, so the whole-second reading is 1. The restart must
    // have cleared the earlier 2.9, or the reading would be 3.
    for (int i = 0; i < 61; ++i) timer.SetTimer(engine::Time::kFixedStep);
    timer.StopTimer();
    EXPECT_EQ(timer.GetTime(), 1);
}

TEST(GameTimer, UpdateTimerAdvancesRunningOrNot) {
    GameTimer up(TimerType::Add);
    // Unlike SetTimer, UpdateTimer works on a timer that was never started, and it doesn't set it
    // running.
    up.UpdateTimer(2.5f);
    EXPECT_EQ(up.GetTime(), 2);
    EXPECT_FALSE(up.IsRunning());

    GameTimer down(TimerType::Minus);
    down.StartTimer(5);
    down.StopTimer();
    down.UpdateTimer(1.5f);
    EXPECT_EQ(down.GetTime(), 3);  // 3.5
    // Takes 3.5 to -0.5. UpdateTimer neither holds the count at zero nor checks for the end, so
    // the next call goes on down to -1.5.
    down.UpdateTimer(4.0f);
    EXPECT_EQ(down.GetTime(), 0);  // -0.5, toward zero
    down.UpdateTimer(1.0f);
    EXPECT_EQ(down.GetTime(), -1);       // -1.5
    EXPECT_FALSE(down.GetTimerState());  // only SetTimer ends a countdown
}
