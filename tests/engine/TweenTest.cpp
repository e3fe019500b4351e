// Tweens: the easing curves, move/scale/value tweens per axis in world and local space,
// delays, loops, completion chains, stop/pause/resume, destroyed and inactive targets, and
// the pool's reuse in steady play.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "../support/AllocationCounter.h"
#include "EngineTestScene.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

using namespace engine;

namespace {

constexpr float kEps = 1e-4f;

void ExpectTweenNear(const Vector3& a, const Vector3& b, float eps = kEps) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

struct TweenTest : ::testing::Test {
    EngineTestScene s;
};

// Destroys its object from LateUpdate, after the frame's tween stage.
struct LateDestroyer : Component {
    bool armed = false;
    void LateUpdate() override {
        if (armed) GameObject::Destroy(gameObject());
    }
};

}  // namespace

TEST(EaseTest, EveryCurveStartsAtZeroAndEndsAtOne) {
    for (int i = 0; i <= static_cast<int>(Ease::InOutElastic); ++i) {
        const Ease e = static_cast<Ease>(i);
        EXPECT_EQ(EaseValue(e, 0.0f), 0.0f) << EaseName(e);
        EXPECT_EQ(EaseValue(e, 1.0f), 1.0f) << EaseName(e);
        EXPECT_EQ(EaseValue(e, -0.5f), 0.0f) << EaseName(e);
        EXPECT_EQ(EaseValue(e, 1.5f), 1.0f) << EaseName(e);
        // Names round-trip, as the data writes them.
        EXPECT_EQ(EaseFromName(EaseName(e)), e);
    }
    EXPECT_FALSE(EaseFromName("easeOutWobble").has_value());
    EXPECT_FALSE(EaseFromName("EaseOutBack").has_value());
}

TEST(EaseTest, MidpointsFollowTheNamedCurves) {
    struct Case {
        Ease ease;
        float t, expected;
    };
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::InQuint, 0.5f, 0.03125f},
        {Ease::InExpo, 0.5f, 0.03125f},   // 2^(10(t-1))
        {Ease::OutExpo, 0.5f, 0.96875f},  // 1 - 2^(-10t)
        {Ease::InOutExpo, 0.5f, 0.5f},
        {Ease::InSine, 0.5f, 1.0f - std::cos(3.14159265f / 4)},
        {Ease::OutSine, 0.5f, std::sin(3.14159265f / 4)},
        {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::OutCirc, 0.5f, std::sqrt(0.75f)},
        {Ease::OutBounce, 1.0f / 2.75f, 1.0f},
        {Ease::InBack, 0.5f, 0.25f * (2.70158f * 0.5f - 1.70158f)},  // t^2((s+1)t - s)
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(EaseValue(c.ease, c.t), c.expected, 1e-4f) << EaseName(c.ease) << " at " << c.t;
    }
}

TEST(EaseTest, BackElasticAndSpringOvershootOnTheirSide) {
    EXPECT_LT(EaseValue(Ease::InBack, 0.2f), 0.0f);
    EXPECT_GT(EaseValue(Ease::OutBack, 0.7f), 1.0f);
    EXPECT_GT(EaseValue(Ease::OutElastic, 0.1f), 1.0f);
    EXPECT_LT(EaseValue(Ease::InElastic, 0.9f), 0.0f);
    float peak = 0;
    for (float t = 0; t < 1; t += 0.01f) peak = std::max(peak, EaseValue(Ease::Spring, t));
    EXPECT_GT(peak, 1.05f);
}

TEST_F(TweenTest, MoveToInWorldAndLocalSpaceUnderAMovedParent) {
    GameObject* parent = s.Make("Parent");
    parent->transform()->localPosition = {10, 0, 0};
    GameObject* world = s.Make("World", parent->transform());
    GameObject* local = s.Make("Local", parent->transform());
    world->transform()->localPosition = {0, 1, 2};
    local->transform()->localPosition = {0, 1, 2};

    Tween::MoveTo(world, {.x = 20, .time = 1, .ease = Ease::Linear});
    Tween::MoveTo(local, {.x = 20, .time = 1, .ease = Ease::Linear, .isLocal = true});
    s.Frames(30);
    ExpectTweenNear(world->transform()->position(), {15, 1, 2});
    ExpectTweenNear(local->transform()->localPosition, {10, 1, 2});
    s.Frames(30);
    ExpectTweenNear(world->transform()->position(), {20, 1, 2});
    ExpectTweenNear(local->transform()->localPosition, {20, 1, 2});
    EXPECT_EQ(Tween::Count(world), 0);
    EXPECT_EQ(Tween::Count(local), 0);
}

TEST_F(TweenTest, AxesLeftOutAreNeverWritten) {
    GameObject* o = s.Make("O");
    Tween::MoveTo(o, {.position = Vector3{4, 4, 4}, .y = 8, .time = 1, .ease = Ease::Linear});
    GameObject* p = s.Make("P");
    Tween::MoveTo(p, {.z = 6, .time = 1, .ease = Ease::Linear});
    s.Frames(30);
    ExpectTweenNear(o->transform()->position(), {2, 4, 2});  // y from .y, over the vector
    // Other code moves the untweened axes meanwhile; the tween leaves them be.
    p->transform()->localPosition.x = 7;
    p->transform()->localPosition.y = -3;
    s.Frames(30);
    ExpectTweenNear(o->transform()->position(), {4, 8, 4});
    ExpectTweenNear(p->transform()->position(), {7, -3, 6});
}

TEST_F(TweenTest, MoveByChainsLikeTheStepSinkAndAddsToOtherMovement) {
    GameObject* step = s.Make("Step");
    step->transform()->localPosition = {0, 1, 0};
    int completions = 0;
    Tween::MoveBy(
        step, {.y = 0.5f, .time = 0.6f, .ease = Ease::Linear, .isLocal = true, .onComplete = [&] {
                   ++completions;
                   Tween::MoveBy(step, {.y = -4, .time = 1.0f, .isLocal = true});
               }});
    s.Frames(18);
    EXPECT_NEAR(step->transform()->localPosition.y, 1.25f, kEps);
    step->transform()->localPosition.x += 3;  // moved by someone else
    s.Frames(18);
    EXPECT_EQ(completions, 1);
    EXPECT_NEAR(step->transform()->localPosition.y, 1.5f, kEps);
    EXPECT_EQ(Tween::Count(step), 1);
    s.Frames(61);
    EXPECT_EQ(Tween::Count(step), 0);
    ExpectTweenNear(step->transform()->localPosition, {3, -2.5f, 0});
}

TEST_F(TweenTest, MoveByInWorldAxesUnderAScaledParentMovesTheWorldAmount) {
    GameObject* parent = s.Make("Parent");
    parent->transform()->localScale = {2, 2, 2};
    GameObject* child = s.Make("Child", parent->transform());
    GameObject* localChild = s.Make("LocalChild", parent->transform());
    Tween::MoveBy(child, {.x = 1, .time = 0.5f, .ease = Ease::InOutQuad});
    Tween::MoveBy(localChild, {.x = 1, .time = 0.5f, .ease = Ease::InOutQuad, .isLocal = true});
    s.Frames(30);
    ExpectTweenNear(child->transform()->position(), {1, 0, 0});
    ExpectTweenNear(child->transform()->localPosition, {0.5f, 0, 0});
    ExpectTweenNear(localChild->transform()->localPosition, {1, 0, 0});
    ExpectTweenNear(localChild->transform()->position(), {2, 0, 0});
}

TEST_F(TweenTest, FromTweensJumpWhenTheyStartAndReturnToWhereTheObjectWas) {
    GameObject* panel = s.Make("Panel");
    panel->transform()->localPosition = {0, 50, 0};
    Tween::MoveFrom(
        panel, {.x = 1280, .time = 0.5f, .delay = 0.25f, .ease = Ease::Linear, .isLocal = true});
    GameObject* digits = s.Make("Digits");
    digits->transform()->localScale = {1.5f, 1.5f, 1.5f};
    Tween::ScaleFrom(digits, {.x = 0, .time = 0.8f});

    s.Frames(14);
    ExpectTweenNear(panel->transform()->localPosition, {0, 50, 0});  // still waiting
    s.Frames(1);  // the delay is over at the end of this frame, with no time left
    ExpectTweenNear(panel->transform()->localPosition, {1280, 50, 0}, 0.01f);
    s.Frames(15);
    ExpectTweenNear(panel->transform()->localPosition, {640, 50, 0}, 0.01f);
    s.Frames(15);
    ExpectTweenNear(panel->transform()->localPosition, {0, 50, 0});

    // The digits widen from nothing on x only; the default ease is out-expo.
    EXPECT_GT(digits->transform()->localScale.x, 1.4f);
    EXPECT_EQ(digits->transform()->localScale.y, 1.5f);
    s.Frames(10);
    ExpectTweenNear(digits->transform()->localScale, {1.5f, 1.5f, 1.5f});
}

TEST_F(TweenTest, ScaleToAndScaleByPerAxis) {
    GameObject* a = s.Make("A");
    GameObject* b = s.Make("B");
    b->transform()->localScale = {2, 3, 4};
    Tween::ScaleTo(a, {.scale = Vector3{0, 0, 0}, .time = 0.4f, .ease = Ease::InExpo});
    Tween::ScaleBy(b, {.x = 2, .z = 0.5f, .time = 0.5f, .ease = Ease::Linear});
    s.Frames(15);
    ExpectTweenNear(b->transform()->localScale, {3, 3, 3});
    s.Frames(15);
    ExpectTweenNear(a->transform()->localScale, {0, 0, 0});
    ExpectTweenNear(b->transform()->localScale, {4, 3, 2});
}

TEST_F(TweenTest, DelayWaitsThenRunsForItsTimeAndCallsOnStartOnce) {
    GameObject* o = s.Make("O");
    int starts = 0, completions = 0;
    Tween::ScaleTo(o, {.scale = Vector3{2, 2, 2},
                       .time = 0.5f,
                       .delay = 0.5f,
                       .ease = Ease::Linear,
                       .onComplete = [&] { ++completions; },
                       .onStart = [&] { ++starts; }});
    s.Frames(29);
    EXPECT_EQ(starts, 0);
    ExpectTweenNear(o->transform()->localScale, {1, 1, 1});
    s.Frames(1);
    EXPECT_EQ(starts, 1);
    s.Frames(15);
    ExpectTweenNear(o->transform()->localScale, {1.5f, 1.5f, 1.5f});
    s.Frames(14);
    EXPECT_EQ(completions, 0);
    s.Frames(1);  // frame 60: delay + time
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(starts, 1);
    ExpectTweenNear(o->transform()->localScale, {2, 2, 2});
}

TEST_F(TweenTest, LoopRestartsAndPingPongReturnsWithOnCompleteEachLeg) {
    GameObject* o = s.Make("O");
    std::vector<float> loop, ping;
    int loopEnds = 0, pingEnds = 0;
    Tween::ValueTo(o, 0, 1,
                   {.time = 0.5f,
                    .ease = Ease::Linear,
                    .loop = LoopType::Loop,
                    .onComplete = [&] { ++loopEnds; }},
                   [&](float v) { loop.push_back(v); });
    Tween::ValueTo(o, 0, 1,
                   {.time = 0.5f,
                    .ease = Ease::Linear,
                    .loop = LoopType::PingPong,
                    .onComplete = [&] { ++pingEnds; }},
                   [&](float v) { ping.push_back(v); });
    s.Frames(45);
    EXPECT_EQ(loopEnds, 1);
    EXPECT_EQ(pingEnds, 1);
    EXPECT_NEAR(loop.back(), 0.5f, kEps);
    EXPECT_NEAR(ping.back(), 0.5f, kEps);
    EXPECT_NEAR(ping[29], 1.0f, kEps);  // the end is reached exactly, on frame 30
    s.Frames(15);
    EXPECT_EQ(loopEnds, 2);
    EXPECT_EQ(pingEnds, 2);
    EXPECT_NEAR(ping.back(), 0.0f, kEps);
    s.Frames(6);
    EXPECT_NEAR(loop.back(), 0.2f, kEps);
    EXPECT_NEAR(ping.back(), 0.2f, kEps);
    EXPECT_EQ(Tween::Count(o), 2);  // loops never end by themselves
}

TEST_F(TweenTest, LoopingPulseSnapsBackToItsStartEachCycle) {
    // The start screen's gift button: from 0.7 to full size each second, over and over.
    GameObject* gift = s.Make("Gift");
    gift->transform()->localScale = {0.7f, 0.7f, 1};
    Tween::ScaleTo(gift, {.x = 1,
                          .y = 1,
                          .time = 1,
                          .ease = Ease::OutElastic,
                          .loop = LoopType::Loop,
                          .isLocal = true});
    s.Frames(60);
    ExpectTweenNear(gift->transform()->localScale, {1, 1, 1});  // the cycle ends at full size
    s.Frames(1);
    EXPECT_LT(gift->transform()->localScale.x, 0.8f);  // and the next begins from 0.7 again
    s.Frames(59);
    ExpectTweenNear(gift->transform()->localScale, {1, 1, 1});
}

TEST_F(TweenTest, CompletionCallbacksMayStopAndStartTweensOnTheSameObject) {
    GameObject* o = s.Make("O");
    GameObject* other = s.Make("Other");
    int countInCallback = -1;
    bool secondDone = false;
    Tween::ScaleTo(other, {.scale = Vector3{5, 5, 5}, .time = 2});
    Tween::ScaleTo(o, {.scale = Vector3{2, 2, 2}, .time = 0.1f, .onComplete = [&] {
                           countInCallback = Tween::Count(o);
                           Tween::Stop(other);
                           Tween::Stop(o);  // nothing left to stop: harmless
                           Tween::ScaleTo(o, {.scale = Vector3{3, 3, 3},
                                              .time = 0.1f,
                                              .onComplete = [&] { secondDone = true; }});
                       }});
    s.Frames(6);
    EXPECT_EQ(countInCallback, 0);  // the finished tween has already left
    EXPECT_EQ(Tween::Count(o), 1);
    EXPECT_EQ(Tween::Count(other), 0);
    // The chained tween takes its first step on the next frame.
    ExpectTweenNear(o->transform()->localScale, {2, 2, 2});
    s.Frames(6);
    EXPECT_TRUE(secondDone);
    ExpectTweenNear(o->transform()->localScale, {3, 3, 3});
}

TEST_F(TweenTest, UpdateCallbackThatStopsItsOwnTweenAndStartsAnother) {
    // The new tween reuses the slot of the one whose callback is still running.
    GameObject* o = s.Make("O");
    int firstCalls = 0;
    std::vector<float> second;
    Tween::ValueTo(o, 0, 1, {.time = 1}, [&](float) {
        ++firstCalls;
        Tween::Stop(o);
        Tween::ValueTo(o, 10, 20, {.time = 1, .ease = Ease::Linear},
                       [&](float v) { second.push_back(v); });
    });
    s.Frames(31);
    EXPECT_EQ(firstCalls, 1);
    ASSERT_EQ(second.size(), 30u);
    EXPECT_NEAR(second.back(), 15.0f, kEps);
}

TEST_F(TweenTest, StopPauseAndResumePerObject) {
    GameObject* a = s.Make("A");
    GameObject* b = s.Make("B");
    bool aDone = false;
    Tween::MoveTo(a,
                  {.x = 10, .time = 1, .ease = Ease::Linear, .onComplete = [&] { aDone = true; }});
    Tween::MoveTo(b, {.x = 10, .time = 1, .delay = 0.25f, .ease = Ease::Linear});
    s.Frames(30);
    Tween::Stop(a);
    Tween::Pause(b);
    EXPECT_EQ(Tween::Count(a), 0);
    EXPECT_EQ(Tween::Count(b), 1);
    s.Frames(120);
    EXPECT_FALSE(aDone);
    EXPECT_NEAR(a->transform()->position().x, 5, kEps);
    EXPECT_NEAR(b->transform()->position().x, 2.5f, kEps);
    Tween::Resume(b);
    s.Frames(45);
    EXPECT_NEAR(b->transform()->position().x, 10, kEps);
    EXPECT_EQ(Tween::Count(b), 0);

    // Paused during its delay: the delay waits too.
    GameObject* c = s.Make("C");
    Tween::MoveTo(c, {.x = 1, .time = 0.5f, .delay = 0.5f, .ease = Ease::Linear});
    s.Frames(15);
    Tween::Pause(c);
    s.Frames(100);
    Tween::Resume(c);
    s.Frames(15);
    EXPECT_NEAR(c->transform()->position().x, 0, kEps);
    s.Frames(15);
    EXPECT_NEAR(c->transform()->position().x, 0.5f, kEps);
}

TEST_F(TweenTest, ANewerTweenOfTheSameKindReplacesTheRunningOne) {
    GameObject* combo = s.Make("ComboModelEffect");
    combo->transform()->localScale = {0, 0, 0};
    bool firstDone = false;
    Tween::ScaleTo(combo, {.scale = Vector3{1, 1, 1}, .time = 0.484f, .onComplete = [&] {
                               firstDone = true;
                           }});
    GameObject* mover = s.Make("Mover");
    Tween::ValueTo(combo, 0, 1, {.time = 5}, [](float) {});  // a value tween does not clash
    Tween::MoveBy(combo, {.y = 1, .time = 5});               // nor does a move
    Tween::MoveTo(mover, {.x = 1, .time = 5});
    s.Frames(10);
    Tween::ScaleTo(combo, {.scale = Vector3{0, 0, 0}, .time = 0.484f});
    s.Frames(1);
    EXPECT_EQ(Tween::Count(combo), 3);
    s.Frames(40);
    EXPECT_FALSE(firstDone);
    ExpectTweenNear(combo->transform()->localScale, {0, 0, 0});
}

TEST_F(TweenTest, TweensOfDestroyedObjectsAreDropped) {
    GameObject* early = s.Make("Early");
    GameObject* late = s.Make("Late");
    auto* destroyer = late->AddComponent<LateDestroyer>();
    int calls = 0;
    Tween::ValueTo(early, 0, 1, {.time = 1, .onComplete = [&] { ++calls; }},
                   [&](float) { ++calls; });
    Tween::ValueTo(late, 0, 1, {.time = 1, .onComplete = [&] { ++calls; }},
                   [&](float) { ++calls; });
    s.Frames(1);
    EXPECT_EQ(calls, 2);
    GameObject::Destroy(early);  // goes at the end of the next frame
    destroyer->armed = true;     // goes after the next frame's tween stage
    s.Frames(1);
    EXPECT_EQ(calls, 4);
    s.Frames(120);  // with the sanitizers on, touching either object would fail here
    EXPECT_EQ(calls, 4);

    // A tween on a fresh object reuses the freed slots and runs normally.
    GameObject* fresh = s.Make("Fresh");
    Tween::MoveTo(fresh, {.x = 1, .time = 0.5f});
    s.Frames(30);
    EXPECT_EQ(fresh->transform()->position().x, 1);
}

TEST_F(TweenTest, TweensOfInactiveObjectsWaitUntilActiveAgain) {
    GameObject* parent = s.Make("Panel");
    GameObject* child = s.Make("Bg", parent->transform());
    Tween::MoveTo(child, {.x = 1, .time = 1, .ease = Ease::Linear});
    s.Frames(30);
    parent->SetActive(false);
    s.Frames(100);
    EXPECT_NEAR(child->transform()->position().x, 0.5f, kEps);
    parent->SetActive(true);
    s.Frames(30);
    EXPECT_NEAR(child->transform()->position().x, 1, kEps);
}

TEST_F(TweenTest, TweensEndWithTheirSceneAndTheNextSceneStartsClean) {
    GameObject* o = s.Make("O");
    bool called = false;
    Tween::MoveTo(o, {.x = 1, .time = 1, .onComplete = [&] { called = true; }});
    s.Frames(10);
    s.scene.reset();
    s.scene = std::make_unique<Scene>("Next");
    GameObject* n = s.Make("N");
    EXPECT_EQ(Tween::Count(n), 0);
    Tween::MoveTo(n, {.x = 2, .time = 0.5f});
    s.Frames(30);
    EXPECT_FALSE(called);
    EXPECT_EQ(n->transform()->position().x, 2);
}

TEST_F(TweenTest, ATweenEveryLandingAllocatesNothingOnceWarm) {
    // Twenty-one steps, each sinking (a move chained to a second move) when landed on, one
    // landing every half second, plus a digit pulse and a value tween per landing.
    std::vector<GameObject*> steps;
    for (int i = 0; i < 21; ++i) steps.push_back(s.Make("Step"));
    GameObject* digits = s.Make("AddScoreEffect");
    float sink = 0;
    int landing = 0;
    auto land = [&] {
        GameObject* step = steps[static_cast<std::size_t>(landing++ % 21)];
        Tween::Stop(step);
        step->transform()->localPosition = {};
        Tween::MoveBy(
            step,
            {.y = 0.5f, .time = 0.6f, .ease = Ease::Linear, .isLocal = true, .onComplete = [step] {
                 Tween::MoveBy(step, {.y = -4, .time = 1.0f, .isLocal = true});
             }});
        Tween::ScaleFrom(digits, {.x = 0, .time = 0.8f});
        Tween::ValueTo(digits, 1, 0, {.time = 0.4f}, [&sink](float v) { sink = v; });
    };
    for (int frame = 0; frame < 60 * 30; ++frame) {
        if (frame % 30 == 0) land();
        s.Frames(1);
    }
    AllocationCounter counter;
    for (int frame = 0; frame < 60 * 60; ++frame) {
        if (frame % 30 == 0) land();
        s.Frames(1);
    }
    EXPECT_EQ(counter.Count(), 0u);
    EXPECT_GT(landing, 100);
}
