// Animator: playhead and event timing at several speeds, wraps, restarts, handlers that
// restart their own animator, frozen and clamped clips, and the pose written from curves (again
// each frame while the playhead stands still).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "EngineTestScene.h"
#include "engine/anim/Animator.h"

using namespace engine;

namespace {

struct AnimatorFired {
    long long frame;
    std::string name;
    bool operator==(const AnimatorFired&) const = default;
};

std::ostream& operator<<(std::ostream& o, const AnimatorFired& f) {
    return o << f.name << "@" << f.frame;
}

struct AnimatorTest : ::testing::Test {
    EngineTestScene s;
    std::vector<AnimatorFired> fired;

    Animator* MakeAnimator(std::shared_ptr<AnimationClip> clip, std::vector<std::string> handlers) {
        GameObject* o = s.Make("Sphere");
        auto* a = o->AddComponent<Animator>();
        a->AddState(clip->name(), clip);
        for (const std::string& h : handlers) {
            a->AddEventHandler(h, [this, h] { fired.push_back({Time::frameCount(), h}); });
        }
        return a;
    }
};

std::shared_ptr<AnimationClip> Bounce(float length = 1, bool loop = true) {
    auto clip = std::make_shared<AnimationClip>("Bounce", length, loop);
    clip->AddEvent(0.75f * length, "UpdatePlayerPos");
    clip->AddEvent(0.25f * length, "GetTriggerTag");
    return clip;
}

}  // namespace

TEST_F(AnimatorTest, EventsFireWhenThePlayheadCrossesThemAtEachSpeed) {
    struct Case {
        float speed;
        std::vector<AnimatorFired> expected;  // over the first 120 frames
    };
    const Case cases[] = {
        {1.0f,
         {{15, "GetTriggerTag"},
          {45, "UpdatePlayerPos"},
          {75, "GetTriggerTag"},
          {105, "UpdatePlayerPos"}}},
        // 0.25 s of clip takes 7.5 frames: crossed during frame 8, then every 30 frames.
        {2.0f,
         {{8, "GetTriggerTag"},
          {23, "UpdatePlayerPos"},
          {38, "GetTriggerTag"},
          {53, "UpdatePlayerPos"},
          {68, "GetTriggerTag"},
          {83, "UpdatePlayerPos"},
          {98, "GetTriggerTag"},
          {113, "UpdatePlayerPos"}}},
        {0.5f, {{30, "GetTriggerTag"}, {90, "UpdatePlayerPos"}}},
    };
    for (const Case& c : cases) {
        EngineTestScene fresh;
        fired.clear();
        auto* a = fresh.Make("Sphere")->AddComponent<Animator>();
        a->AddState("Bounce", Bounce());
        for (const char* h : {"GetTriggerTag", "UpdatePlayerPos"}) {
            a->AddEventHandler(h, [this, h] { fired.push_back({Time::frameCount(), h}); });
        }
        a->speed = c.speed;
        fresh.Frames(120);
        EXPECT_EQ(fired, c.expected) << "speed " << c.speed;
    }
}

TEST_F(AnimatorTest, AClipOfTwoSecondsAtSpeedTwoKeepsTheOneSecondRhythm) {
    Animator* a = MakeAnimator(Bounce(2.0f), {"GetTriggerTag", "UpdatePlayerPos"});
    a->speed = 2;
    s.Frames(60);
    EXPECT_EQ(fired, (std::vector<AnimatorFired>{{15, "GetTriggerTag"}, {45, "UpdatePlayerPos"}}));
    EXPECT_NEAR(a->normalizedTime(), 0.0f, 1e-5f);
}

TEST_F(AnimatorTest, AWrapFiresTheEndOfTheClipThenItsStartInOrder) {
    auto clip = std::make_shared<AnimationClip>("Spin", 1.0f, true);
    clip->AddEvent(0.02f, "Start").AddEvent(0.98f, "End").AddEvent(0.0f, "Zero");
    Animator* a = MakeAnimator(clip, {"Start", "End", "Zero"});
    a->speed = 6;  // a tenth of the clip per frame
    a->Play("Spin", 0.95f);
    s.Frames(1);
    EXPECT_EQ(fired, (std::vector<AnimatorFired>{{1, "End"}, {1, "Zero"}, {1, "Start"}}));
    EXPECT_NEAR(a->normalizedTime(), 0.05f, 1e-5f);
    fired.clear();
    s.Frames(10);  // once round: each event once more, in the frame that wraps again
    EXPECT_EQ(fired, (std::vector<AnimatorFired>{{11, "End"}, {11, "Zero"}, {11, "Start"}}));
}

TEST_F(AnimatorTest, AnEventAtThePlayStartFiresOnceThePlayheadMoves) {
    auto clip = std::make_shared<AnimationClip>("Bounce", 1.0f, true);
    clip->AddEvent(0.0f, "GetTriggerTag");
    Animator* a = MakeAnimator(clip, {"GetTriggerTag"});
    a->speed = 0;  // the set-up holds the animator still
    s.Frames(30);
    EXPECT_TRUE(fired.empty());
    EXPECT_EQ(a->normalizedTime(), 0.0f);
    a->speed = 1;
    s.Frames(1);
    EXPECT_EQ(fired, (std::vector<AnimatorFired>{{31, "GetTriggerTag"}}));
    s.Frames(60);  // and once at each wrap
    EXPECT_EQ(fired, (std::vector<AnimatorFired>{{31, "GetTriggerTag"}, {90, "GetTriggerTag"}}));
}

TEST_F(AnimatorTest, PlayRestartsFromTheGivenTime) {
    Animator* a = MakeAnimator(Bounce(), {"GetTriggerTag", "UpdatePlayerPos"});
    s.Frames(20);  // past the touch-down at 0.25
    a->Play("Bounce", 0);
    EXPECT_EQ(a->normalizedTime(), 0.0f);
    s.Frames(15);
    EXPECT_EQ(fired, (std::vector<AnimatorFired>{{15, "GetTriggerTag"}, {35, "GetTriggerTag"}}));
    fired.clear();
    a->Play("Bounce", 0.75f);  // exactly at an event: it fires on the next frame
    s.Frames(1);
    EXPECT_EQ(fired, (std::vector<AnimatorFired>{{36, "UpdatePlayerPos"}}));
    a->Play("Bounce", 7.0f);  // clamped into the clip
    EXPECT_EQ(a->normalizedTime(), 1.0f);
}

TEST_F(AnimatorTest, AHandlerThatRestartsAndFreezesItsAnimatorEndsTheSweep) {
    // A death at touch-down: the bounce goes back to its start and stops there, and the
    // rest of this frame's events (UpdatePlayerPos, crossed in the same frame) do not fire.
    auto clip = std::make_shared<AnimationClip>("Bounce", 1.0f, true);
    clip->AddEvent(0.25f, "GetTriggerTag").AddEvent(0.26f, "UpdatePlayerPos");
    GameObject* o = s.Make("Sphere");
    auto* a = o->AddComponent<Animator>();
    a->AddState("Bounce", clip);
    a->AddEventHandler("GetTriggerTag", [&] {
        fired.push_back({Time::frameCount(), "GetTriggerTag"});
        a->Play(a->GetCurrentState(), 0);
        a->speed = 0;
    });
    a->AddEventHandler("UpdatePlayerPos", [&] {
        fired.push_back({Time::frameCount(), "UpdatePlayerPos"});
    });
    s.Frames(120);
    EXPECT_EQ(fired, (std::vector<AnimatorFired>{{15, "GetTriggerTag"}}));
    EXPECT_EQ(a->normalizedTime(), 0.0f);
    EXPECT_EQ(a->GetCurrentState(), "Bounce");
}

TEST_F(AnimatorTest, ANonLoopingClipStopsAtItsEndAndHoldsThePose) {
    auto clip = std::make_shared<AnimationClip>("SphereRotate_Y_0_180_Anim", 0.5f, false);
    clip->AddCurve("Model", AnimatedProperty::EulerY, {{0, 0}, {0.5f, 180}});
    clip->AddEvent(0.5f, "Turned");
    GameObject* sphere = s.Make("Sphere");
    GameObject* model = s.Make("Model", sphere->transform());
    auto* a = sphere->AddComponent<Animator>();
    a->AddState(clip->name(), clip);
    a->AddEventHandler("Turned", [&] { fired.push_back({Time::frameCount(), "Turned"}); });
    s.Frames(15);
    const Vector3 half = model->transform()->localRotation.ToEuler();
    EXPECT_NEAR(half.y, 90, 1e-2f);
    s.Frames(60);
    EXPECT_EQ(a->normalizedTime(), 1.0f);
    EXPECT_EQ(fired, (std::vector<AnimatorFired>{{30, "Turned"}}));
    const Quaternion end = model->transform()->localRotation;
    EXPECT_LT(Quaternion::Angle(end, Quaternion::Euler(0, 180, 0)), 0.01f);
    // Played again from its start, it turns again.
    a->Play(clip->name(), 0);
    s.Frames(1);
    EXPECT_LT(Quaternion::Angle(model->transform()->localRotation, Quaternion::Euler(0, 6, 0)),
              0.01f);
}

// A playhead that stands still (a clip held at its end, or speed 0) still writes its pose every
// frame, over whatever else moved the object, and a clip put in the state's place is the one
// whose pose is written.
TEST_F(AnimatorTest, AStillPlayheadWritesItsPoseAgainOverOtherMoves) {
    auto clip = std::make_shared<AnimationClip>("Rise", 0.5f, false);
    clip->AddCurve("", AnimatedProperty::PositionY, {{0, 0}, {0.5f, 2}});
    clip->AddCurve("", AnimatedProperty::EulerZ, {{0, 0}, {0.5f, 90}});
    GameObject* o = s.Make("Sphere");
    auto* a = o->AddComponent<Animator>();
    a->AddState("Rise", clip);
    Transform* t = o->transform();
    auto expectPose = [&](float y, float angle, const char* when) {
        EXPECT_EQ(t->localPosition.x, 7) << when;  // axes without a curve keep what they were given
        EXPECT_FLOAT_EQ(t->localPosition.y, y) << when;
        EXPECT_EQ(t->localPosition.z, 1) << when;
        EXPECT_LT(Quaternion::Angle(t->localRotation, Quaternion::Euler(0, 0, angle)), 0.01f)
            << when;
    };
    s.Frames(40);  // held at its end since frame 30
    for (const float speed : {1.0f, 0.0f}) {
        a->speed = speed;
        t->localPosition = {7, -5, 1};
        t->localRotation = Quaternion::identity();
        s.Frames(1);
        expectPose(2, 90, speed > 0 ? "held at the end" : "frozen");
        t->localPosition = {7, -5, 1};
        s.Frames(1);
        expectPose(2, 90, "a frame later");
    }
    auto sink = std::make_shared<AnimationClip>("Sink", 0.5f, false);
    sink->AddCurve("", AnimatedProperty::PositionY, {{0, 0}, {0.5f, -3}});
    sink->AddCurve("", AnimatedProperty::EulerZ, {{0, 0}, {0.5f, 45}});
    a->AddState("Rise", sink);  // same state, same playhead, a new clip
    clip.reset();
    s.Frames(1);
    expectPose(-3, 45, "the new clip");
}

TEST_F(AnimatorTest, CurvesWritePositionScaleAndRotationOfTheirTargets) {
    auto clip = std::make_shared<AnimationClip>("Bounce", 1.0f, true);
    clip->AddCurve("", AnimatedProperty::PositionY, {{0, 0}, {0.5f, 2}, {1, 0}},
                   Interpolation::Smooth);
    clip->AddCurve("", AnimatedProperty::ScaleY, {{0.5f, 0.8f}, {0, 1}});  // keys sorted on add
    clip->AddCurve("Model", AnimatedProperty::EulerX, {{0, 0}, {1, 360}});
    clip->AddCurve("Model/Missing", AnimatedProperty::PositionX, {{0, 5}});
    GameObject* sphere = s.Make("Sphere");
    sphere->transform()->localPosition = {3, 9, 4};
    GameObject* model = s.Make("Model", sphere->transform());
    model->transform()->localRotation = Quaternion::Euler(0, 90, 0);
    sphere->AddComponent<Animator>()->AddState("Bounce", clip);

    s.Frames(15);  // a quarter: smooth rise reaches 1 (half way up), scale 0.9
    EXPECT_NEAR(sphere->transform()->localPosition.y, 1.0f, 1e-4f);
    EXPECT_EQ(sphere->transform()->localPosition.x, 3);  // axes without curves are left alone
    EXPECT_EQ(sphere->transform()->localPosition.z, 4);
    EXPECT_NEAR(sphere->transform()->localScale.y, 0.9f, 1e-4f);
    EXPECT_EQ(sphere->transform()->localScale.x, 1);
    // The angles without a curve are 0 (the clip owns the whole rotation).
    EXPECT_LT(Quaternion::Angle(model->transform()->localRotation, Quaternion::Euler(90, 0, 0)),
              0.01f);
    s.Frames(15);
    EXPECT_NEAR(sphere->transform()->localPosition.y, 2.0f, 1e-4f);
    EXPECT_NEAR(sphere->transform()->localScale.y, 0.8f, 1e-4f);  // held after the last key
}

TEST(AnimationCurveTest, InterpolationModesAndEnds) {
    AnimationCurve c{"", AnimatedProperty::PositionX, {{1, 10}, {3, 20}}, Interpolation::Linear};
    EXPECT_EQ(c.Evaluate(0), 10);
    EXPECT_EQ(c.Evaluate(4), 20);
    EXPECT_NEAR(c.Evaluate(1.5f), 12.5f, 1e-5f);
    c.interpolation = Interpolation::Smooth;
    EXPECT_NEAR(c.Evaluate(1.5f), 10 + 10 * 0.15625f, 1e-4f);  // 3t^2 - 2t^3 at t = 1/4
    EXPECT_NEAR(c.Evaluate(2), 15, 1e-5f);
    c.interpolation = Interpolation::Constant;
    EXPECT_EQ(c.Evaluate(2.9f), 10);
    EXPECT_EQ(c.Evaluate(3), 20);
    EXPECT_EQ(AnimationCurve{}.Evaluate(1), 0);
}

TEST_F(AnimatorTest, SpeedZeroDisabledAndInactiveAnimatorsHold) {
    Animator* a = MakeAnimator(Bounce(), {"GetTriggerTag", "UpdatePlayerPos"});
    s.Frames(10);
    const float t = a->normalizedTime();
    a->speed = 0;
    s.Frames(60);
    a->speed = -1;  // never backwards
    s.Frames(60);
    a->speed = 1;
    a->enabled = false;
    s.Frames(60);
    a->enabled = true;
    a->gameObject()->SetActive(false);
    s.Frames(60);
    EXPECT_EQ(a->normalizedTime(), t);
    EXPECT_TRUE(fired.empty());
    a->gameObject()->SetActive(true);
    s.Frames(5);
    EXPECT_EQ(fired, (std::vector<AnimatorFired>{{255, "GetTriggerTag"}}));
}

TEST_F(AnimatorTest, UnknownStatesAndUnhandledEventsAreReported) {
    LogCapture log;
    Animator* a = MakeAnimator(Bounce(), {"GetTriggerTag"});
    a->AddState("SphereRotate_X_Anim", std::make_shared<AnimationClip>("X", 1.0f, false));
    s.Frames(20);
    a->Play("NoSuchState", 0.5f);
    EXPECT_EQ(log.Count("no state 'NoSuchState'"), 1);
    EXPECT_EQ(a->GetCurrentState(), "Bounce");
    EXPECT_NEAR(a->normalizedTime(), 20.0f / 60, 1e-5f);
    s.Frames(120);
    EXPECT_EQ(log.Count("'UpdatePlayerPos'"), 1);  // warned once, not at every bounce
    EXPECT_TRUE(a->HasState("SphereRotate_X_Anim"));
    a->Play("SphereRotate_X_Anim");
    EXPECT_EQ(a->GetCurrentState(), "SphereRotate_X_Anim");
}

TEST_F(AnimatorTest, AnimatorsLeaveWithTheirObjectsAndScenes) {
    Animator* a = MakeAnimator(Bounce(), {"GetTriggerTag"});
    Animator* b = MakeAnimator(Bounce(), {"GetTriggerTag"});
    s.Frames(5);
    GameObject::Destroy(a->gameObject());
    s.Frames(30);  // the sanitizers would catch a visit to the destroyed one
    EXPECT_EQ(fired.size(), 1u);
    (void)b;
    s.scene.reset();
    s.scene = std::make_unique<Scene>("Next");
    Animator* c = MakeAnimator(Bounce(), {"GetTriggerTag"});
    fired.clear();
    s.Frames(15);
    EXPECT_EQ(fired.size(), 1u);
    EXPECT_EQ(c->GetCurrentState(), "Bounce");
}
