// The steps' looks and effects in the real scene: the shrink per landing, the re-skin wave
// after a colour point, the sink and scale-back timed at the game speed, the combo burst and
// pulse, the score digits, the combo word, the glide bounds, the particle effects, and the
// collider layout the ball's landing ray relies on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "game/profile/StepModelManager.h"
#include "game/scene/TrackBuilder.h"
#include "game/track/StepAddScoreEffect.h"
#include "game/track/StepComboTextEffect.h"
#include "tests/track/TrackTestSupport.h"

using namespace tracktest;
using engine::Vector3;

namespace {

// Each test gets a fresh TrackScene, so the speeds, stage rows and step positions a test changes
// end with it. Tests start an effect on a StepController, run whole frames with the harness, and
// compare sampled values with frame counts worked out from seconds. The expected counts rest on 60
// frames a second.
class StepEffects : public ::testing::Test {
protected:
    StepEffects() { scene.SetMode(GameStageType::normall); }

    // Runs n frames and samples a value after each.
    std::vector<float> Trace(int n, const std::function<float()>& sample) {
        // The sample is taken after the frame has run, so values[i] is the state after i + 1
        // frames. That is why the tests add 1 to an index before comparing it with a frame count.
        std::vector<float> values;
        for (int i = 0; i < n; ++i) {
            scene.harness.Frames(1);
            values.push_back(sample());
        }
        return values;
    }
    // 1-based frame of the first sample within eps of target (0: never).
    static int FirstAt(const std::vector<float>& v, float target, float eps = 1e-4f) {
        // Returns the first match, not the last, so a value that passes the target on its way
        // counts too. With eps 0 it asks for an exact hit. A result of 0 cannot be mistaken for a
        // frame, because frames start at 1.
        for (std::size_t i = 0; i < v.size(); ++i) {
            if (std::fabs(v[i] - target) <= eps) return static_cast<int>(i) + 1;
        }
        return 0;
    }
    // Rounds up, because a tween ends on the first frame at or past its time: 0.075 s is 4.5
    // frames and gives 5. Taking off 1e-3 keeps float noise from adding a frame, so 0.6 s gives 36
    // even if the product comes out a hair above it.
    static int Frames(float seconds) {
        return static_cast<int>(std::ceil(seconds * 60.0f - 1e-3f));
    }

    // The child that sinks and rises. The glide moves the step's own transform instead, so height
    // is read here and lateral position on the step.
    engine::Transform* Body(StepController* s) { return s->transform()->Find("Step"); }
    engine::MeshRenderer* ModelRenderer(StepController* s) {
        return s->_modelTransform->gameObject()->GetComponent<engine::MeshRenderer>();
    }
    // The second copy of the model, used by the combo pulse. It has its own renderer, so a re-skin
    // has to set its mesh separately from the one above.
    engine::MeshRenderer* ComboCopyRenderer(StepController* s) {
        return s->_comboModelEffect->gameObject()->GetComponent<engine::MeshRenderer>();
    }

    TrackScene scene;
};

TEST_F(StepEffects, EveryLandingShrinksEveryStepUntilStepZeroIsAtItsSmallest) {
    StepList* track = scene.track;
    const float start = scene.Step(0)->modelTransform->localScale.x;
    ASSERT_FLOAT_EQ(start, 1.0f);
    track->SetStepListScale();
    for (StepController* s : track->stepList)
        EXPECT_FLOAT_EQ(s->modelTransform->localScale.x, 0.996f);

    // Starts at 1 because the call above already shrank the steps once. The limit of 1000 ends the
    // loop if step 0 never reports its smallest size.
    int calls = 1;
    while (!scene.Step(0)->IsScaleMin() && calls < 1000) {
        track->SetStepListScale();
        ++calls;
    }
    // 0.996^107 is about 0.6513 and 0.996^108 about 0.6487, so the 108th call is the first to take
    // step 0 below 0.65.
    EXPECT_EQ(calls, 108) << "0.996^107 is above 0.65, 0.996^108 below";
    const float smallest = scene.Step(5)->modelTransform->localScale.x;
    track->SetStepListScale();
    EXPECT_FLOAT_EQ(scene.Step(5)->modelTransform->localScale.x, smallest)
        << "step 0 decides for all";

    // Recycled, step 0 is back at full size and every step shrinks again.
    scene.Land();
    // Step 5 is already below 0.65 here, yet the next call shrinks it once more, to about 0.646.
    // Only step 0's size is tested, so the other steps can go below the limit after step 0 is
    // recycled.
    EXPECT_FLOAT_EQ(scene.Step(0)->modelTransform->localScale.x, 1.0f);
    track->SetStepListScale();
    EXPECT_FLOAT_EQ(scene.Step(5)->modelTransform->localScale.x, smallest * 0.996f);
}

TEST_F(StepEffects, ReSkinWaveStartsUnderTheBallAndRunsForwardRoundThePool) {
    StepModelInfo* skin = StepModelManager::Instance()->NowStepModel();
    ASSERT_NE(skin, nullptr);
    skin->GetStepModelByID(1);
    // Kept so the test can tell a step still in the old skin from one the wave has reached.
    // ChangeModel alters what the skin returns, while the renderers keep the old mesh until the
    // wave sets it.
    const engine::MeshPtr oldMesh = skin->GetMesh();
    ASSERT_EQ(ModelRenderer(scene.Step(3))->mesh, oldMesh);
    skin->ChangeModel();
    const engine::MeshPtr newMesh = skin->GetMesh();
    ASSERT_NE(newMesh, oldMesh);
    // Shrunk by hand so that the scale-back at the end of the test has something to undo. At full
    // size that check would pass even if nothing had run.
    for (StepController* s : scene.track->stepList)
        s->modelTransform->localScale = {0.7f, 0.7f, 0.7f};

    scene.track->SetNowStep(scene.Step(7));
    // No frame runs between this call and the checks below, so the routine must do its first part
    // at once: all the combo copies and the model under the ball change before the first wait.
    scene.track->StartRoutine(scene.track->PlayStepListScaleAnim());
    for (StepController* s : scene.track->stepList) EXPECT_EQ(ComboCopyRenderer(s)->mesh, newMesh);
    EXPECT_EQ(ModelRenderer(scene.Step(7))->mesh, newMesh);
    EXPECT_EQ(ModelRenderer(scene.Step(8))->mesh, oldMesh);

    std::vector<int> order, frames;
    for (int f = 1; f <= 200 && order.size() < 20; ++f) {
        scene.harness.Frames(1);
        // Looks at the steps in wave order, from 8 through 20 and then 0 to 6: k = 14 gives 21 %
        // 21 = 0. Step 7 is left out because it changed before the first frame.
        for (int k = 1; k < 21; ++k) {
            const int id = (7 + k) % 21;
            if (std::find(order.begin(), order.end(), id) == order.end() &&
                ModelRenderer(scene.Step(id))->mesh == newMesh) {
                order.push_back(id);
                frames.push_back(f);
            }
        }
    }
    ASSERT_EQ(order, (std::vector<int>{8,  9,  10, 11, 12, 13, 14, 15, 16, 17,
                                       18, 19, 20, 0,  1,  2,  3,  4,  5,  6}));
    for (std::size_t i = 0; i < frames.size(); ++i) {
        // The first gap is measured from frame 0, when the wave started. A wait of 0.07 s is 4.2
        // frames, so 5 frames pass (0.083 s), while 4 are too short (0.067 s) and 6 too long (0.1
        // s).
        const int gap = frames[i] - (i == 0 ? 0 : frames[i - 1]);
        EXPECT_GE(gap / 60.0f, 0.07f - 1e-4f) << "step " << order[i];
        EXPECT_LT(gap / 60.0f, 0.07f + 1.0f / 60.0f) << "step " << order[i];
    }
    // At speed 1 a scale-back lasts half a second, 30 frames, so 60 frames leave the last step of
    // the wave time to finish.
    scene.harness.Frames(60);
    for (StepController* s : scene.track->stepList)
        EXPECT_FLOAT_EQ(s->modelTransform->localScale.x, 1.0f)
            << "each step scaled back to full size";
}

TEST_F(StepEffects, ChangeModelWaveStartsAfterTheBallAndEndsUnderIt) {
    StepModelInfo* skin = StepModelManager::Instance()->NowStepModel();
    skin->GetStepModelByID(2);
    skin->ChangeModel();
    const engine::MeshPtr newMesh = skin->GetMesh();
    scene.track->SetNowStep(scene.Step(19));
    // The ball is on step 19, next to the end of the pool, so the wave wraps almost at once: 20,
    // then 0 to 18, then 19.
    scene.track->StartRoutine(scene.track->PlayStepChangeModelAnim());
    EXPECT_EQ(ModelRenderer(scene.Step(20))->mesh, newMesh) << "the step after the ball, at once";
    EXPECT_NE(ModelRenderer(scene.Step(0))->mesh, newMesh);
    EXPECT_NE(ModelRenderer(scene.Step(19))->mesh, newMesh);
    EXPECT_NE(ComboCopyRenderer(scene.Step(5))->mesh, newMesh) << "combo copies are left alone";

    // A step that never changes keeps -1, which makes its gap negative and fails the lower bound
    // below. Step 20 is set to 0 because it changed before the first frame.
    std::vector<int> frames(21, -1);  // frame each model changed on
    frames[20] = 0;
    for (int f = 1; f <= 200; ++f) {
        scene.harness.Frames(1);
        for (int id = 0; id < 21; ++id) {
            if (frames[static_cast<std::size_t>(id)] < 0 &&
                ModelRenderer(scene.Step(id))->mesh == newMesh)
                frames[static_cast<std::size_t>(id)] = f;
        }
    }
    // Each step is compared with the one before it in the wave: k = 2 sets step 0 against step 20,
    // and k = 21 sets step 19 against step 18. The wait of 0.1 s is 6 frames, so the 20 gaps take
    // about 120 of the 200 frames.
    for (int k = 2; k <= 21; ++k) {  // steps 0, 1, ... 18, then 19 under the ball last
        const int id = (19 + k) % 21;
        const int gap =
            frames[static_cast<std::size_t>(id)] - frames[static_cast<std::size_t>((18 + k) % 21)];
        EXPECT_GE(gap / 60.0f, 0.1f - 1e-4f) << "step " << id;
        EXPECT_LT(gap / 60.0f, 0.1f + 1.0f / 60.0f) << "step " << id;
    }
}

TEST_F(StepEffects, SkinIsShownWithTheModelsPlacement) {
    StepController* s = scene.Step(4);
    EXPECT_EQ(s->_modelTransform->localPosition, (Vector3{0, 0.06f, 0}));
    EXPECT_EQ(s->_modelTransform->localScale, (Vector3{1.7f, 1.7f, 1.7f}));
    EXPECT_EQ(s->_comboModelEffect->localPosition, (Vector3{0, 0.57f, 0}));
    EXPECT_EQ(s->_comboModelEffect->localScale, (Vector3{2, 2, 2}));
    // Compared by angle rather than by component, since a quaternion and its negative stand for
    // the same rotation and the Euler conversion rounds.
    const engine::Quaternion q = engine::Quaternion::Euler(-90, 180, 0);
    EXPECT_LT(engine::Quaternion::Angle(s->_modelTransform->localRotation, q), 0.01f);
    StepModelInfo* skin = StepModelManager::Instance()->NowStepModel();
    EXPECT_EQ(ModelRenderer(s)->mesh, skin->GetMesh());
    EXPECT_EQ(ModelRenderer(s)->material()->mainTexture, skin->GetTexture());
    EXPECT_EQ(ComboCopyRenderer(s)->material()->mainTexture, skin->GetTexture());
}

TEST_F(StepEffects, SinkRisesThenDropsInTimesDividedByTheSpeed) {
    for (float speed : {1.0f, 2.0f}) {
        SCOPED_TRACE("speed " + std::to_string(speed));
        scene.gm->m_speed = speed;
        StepController* s = scene.Step(2);
        s->Init(true, 5);
        engine::Transform* body = Body(s);
        s->PlayStepDestoryAnim();
        // At speed 1 this gives 36 and 60 frames, at speed 2 it gives 18 and 30. The 30 frames
        // traced beyond that show whether the step stays down.
        const int rise = Frames(0.6f / speed), drop = Frames(1.0f / speed);
        const auto y = Trace(rise + drop + 30, [body] { return body->localPosition.y; });
        const int peak = static_cast<int>(std::max_element(y.begin(), y.end()) - y.begin()) + 1;
        EXPECT_NEAR(y[static_cast<std::size_t>(peak - 1)], 0.5f, 1e-3f);
        EXPECT_NEAR(peak, rise, 1);
        // Index rise / 2 - 1 is the sample after half the rise: 18 of 36 frames at speed 1, or 9
        // of 18 at speed 2. A linear rise to 0.5 is at 0.25 there, which an eased one could miss.
        EXPECT_NEAR(y[static_cast<std::size_t>(rise / 2 - 1)],
                    0.5f * (rise / 2) / (0.6f / speed * 60.0f), 0.02f)
            << "the rise is linear";
        // The rise and the drop can each end a frame off, hence the tolerance of 2 frames on their
        // sum.
        const int down = FirstAt(y, -3.5f, 1e-3f);
        EXPECT_NEAR(down, rise + drop, 2);
        EXPECT_NEAR(y.back(), -3.5f, 1e-3f) << "stays down";

        // Laid again (recycled), the step is back at its height and no tween moves it.
        scene.gm->nowGameStage = PlainStage();
        // The plain stage row was set first because Init reads the row in force. This keeps what
        // the step would carry or do under another row out of the height check.
        s->Init(false, 5);
        EXPECT_FLOAT_EQ(body->localPosition.y, 0.0f);
        scene.harness.Frames(30);
        EXPECT_FLOAT_EQ(body->localPosition.y, 0.0f);
    }
}

TEST_F(StepEffects, LandedStepIsBackAtItsHeightWhenRecycled) {
    scene.gm->m_speed = 1.5f;
    scene.Land(scene.Step(1));
    scene.Step(1)->PlayStepDestoryAnim();
    // At speed 1.5 the rise lasts 0.4 s, 24 frames, so after 20 the step is still rising, at about
    // 0.42. Recycling therefore meets a running tween, not a finished one.
    scene.harness.Frames(20);
    ASSERT_GT(Body(scene.Step(1))->localPosition.y, 0.1f);
    scene.Land(scene.Step(2));  // recycles step 1
    ASSERT_EQ(scene.track->EndStep(), scene.Step(1));
    // The rest of the rise and the 40 frame drop would be over within 90 frames. A tween that
    // survived the recycling would have left the body at -3.5 by then.
    scene.harness.Frames(90);
    EXPECT_FLOAT_EQ(Body(scene.Step(1))->localPosition.y, 0.0f);
}

TEST_F(StepEffects, ScaleBackTakesHalfASecondDividedByTheSpeed) {
    scene.gm->m_speed = 2.0f;
    StepController* s = scene.Step(9);
    s->modelTransform->localScale = {0.7f, 0.7f, 0.7f};
    s->PlayStepScaleAnim();
    const auto x = Trace(40, [s] { return s->modelTransform->localScale.x; });
    EXPECT_GT(x.front(), 0.7f);
    // 0.5 s at speed 2 is 0.25 s, 15 frames. The small eps keeps a sample just short of full size
    // from counting as the end.
    EXPECT_NEAR(FirstAt(x, 1.0f, 1e-5f), Frames(0.25f), 1);
    EXPECT_FLOAT_EQ(x.back(), 1.0f);
}

TEST_F(StepEffects, ComboPointBurstsAndTheComboCopyPulses) {
    scene.gm->m_speed = 2.0f;
    StepController* s = scene.Step(12);
    engine::Transform* point = s->comboPointPos;
    // The pulse scales the parent of the combo copy. The copy keeps its own scale of 2, so the
    // visible size is the product of both.
    engine::Transform* copy = s->_comboModelEffect->parent();
    s->PlayComboDestoryAnim();
    s->PlayComboScaleAnim();
    std::vector<float> p, c;
    for (int f = 0; f < 60; ++f) {
        scene.harness.Frames(1);
        p.push_back(point->localScale.x);
        c.push_back(copy->localScale.x);
    }
    const int burstPeak = static_cast<int>(std::max_element(p.begin(), p.end()) - p.begin()) + 1;
    EXPECT_NEAR(p[static_cast<std::size_t>(burstPeak - 1)], 1.6f, 1e-3f);
    EXPECT_NEAR(burstPeak, Frames(0.15f / 2), 1);
    // At speed 2 the burst grows for 0.075 s (5 frames) and shrinks for 0.35 s (21 frames), so the
    // point is gone near frame 26.
    EXPECT_NEAR(FirstAt(p, 0.0f, 1e-4f), Frames(0.15f / 2) + Frames(0.7f / 2), 2);

    const int pulsePeak = static_cast<int>(std::max_element(c.begin(), c.end()) - c.begin()) + 1;
    EXPECT_NEAR(c[static_cast<std::size_t>(pulsePeak - 1)], 1.0f, 1e-3f);
    EXPECT_NEAR(pulsePeak, Frames(0.484f / 2), 1);
    // Growing and shrinking take 0.242 s each, rounded up to 15 frames, so the pulse ends near
    // frame 30. The copy is already above 0 on the first frame, so the first zero found is the
    // end, not the start.
    EXPECT_NEAR(FirstAt(c, 0.0f, 1e-4f), 2 * Frames(0.484f / 2), 2);

    // Laying the step again stops both and resets the combo point and the copy.
    s->PlayComboDestoryAnim();
    s->PlayComboScaleAnim();
    // After 3 frames the burst (peak at 5) and the pulse (peak at 15) are both still growing, so
    // Init has two running tweens to stop.
    scene.harness.Frames(3);
    s->Init(false, 5);
    scene.harness.Frames(10);
    EXPECT_FLOAT_EQ(point->localScale.x, 1.0f);
    EXPECT_FLOAT_EQ(copy->localScale.x, 0.0f);
}

TEST_F(StepEffects, ScoreDigitsShowThePointsAndWidenInEightTenthsOfASecond) {
    StepController* s = scene.Step(3);
    StepAddScoreEffect* fx = s->stepAddScoreEffect;
    const auto& digits = scene.track->scoreSpriteList;
    ASSERT_EQ(digits.size(), 10u);
    ASSERT_EQ(fx->scoreObjList.size(), 5u);
    auto sprite = [fx](std::size_t i) {
        return fx->scoreObjList[i]->GetComponent<engine::SpriteRenderer>()->sprite;
    };
    // A digit is hidden by a zero scale, and its object stays in the list for the next score.
    auto shown = [fx](std::size_t i) { return fx->scoreObjList[i]->transform()->localScale.x > 0; };

    scene.gm->m_speed = 2.5f;  // the digits keep screen time
    s->PlayAddScoreEffect("12");
    EXPECT_EQ(sprite(0), digits[1]);
    EXPECT_EQ(sprite(1), digits[2]);
    EXPECT_TRUE(shown(0));
    EXPECT_TRUE(shown(1));
    for (std::size_t i = 2; i < 5; ++i) EXPECT_FALSE(shown(i)) << i;
    engine::Transform* t = fx->transform();
    const auto width = Trace(60, [t] { return t->localScale.x; });
    EXPECT_GT(width.front(), 0.0f);
    EXPECT_LT(width.front(), 1.5f);
    EXPECT_FLOAT_EQ(t->localScale.y, 0.0f) << "hidden again at the end";
    // Full width on the frame before the end (the last frame writes it and hides the number).
    EXPECT_NEAR(*std::max_element(width.begin(), width.end()), 1.5f, 0.01f);
    // Asks for exactly 0, the value written when the number is hidden. 0.8 s is 48 frames; divided
    // by the speed of 2.5 it would be about 20, so a duration that followed the speed would fail
    // here.
    const int gone = FirstAt(width, 0.0f, 0.0f);
    EXPECT_NEAR(gone, Frames(0.8f), 1);

    // The second object still holds the 2 of "12", so a shorter score has to hide the digits it
    // does not use.
    s->PlayAddScoreEffect("7");
    EXPECT_EQ(sprite(0), digits[7]);
    for (std::size_t i = 1; i < 5; ++i) EXPECT_FALSE(shown(i)) << i;

    // Seven digits need two more objects than the list starts with. The last one sits at 0.5 + 0.4
    // * 6 = 2.9, continuing the spacing of 0.4.
    s->PlayAddScoreEffect("1234567");
    ASSERT_EQ(fx->scoreObjList.size(), 7u);
    EXPECT_FLOAT_EQ(fx->scoreObjList[6]->transform()->localPosition.x, 0.5f + 0.4f * 6);
    EXPECT_EQ(sprite(6), digits[7]);
    s->PlayAddScoreEffect("3");
    EXPECT_EQ(fx->scoreObjList.size(), 7u) << "extra digit objects stay for later scores";
    for (std::size_t i = 1; i < 7; ++i) EXPECT_FALSE(shown(i)) << i;

    s->PlayAddScoreEffect("");  // nothing
    s->StopAddScoreEffect();
    EXPECT_EQ(t->localScale, Vector3::zero());
    scene.harness.Frames(5);
    EXPECT_EQ(t->localScale, Vector3::zero()) << "stopped, no tween brings it back";
}

TEST_F(StepEffects, ComboWordShowsOnlyTheWordsItKnows) {
    StepComboTextEffect* word = scene.Step(3)->stepComboTextEffect;
    ASSERT_EQ(scene.track->comboSpriteDic.size(), 5u);
    for (const auto& [name, sprite] : scene.track->comboSpriteDic)
        EXPECT_NE(sprite, nullptr) << name;
    // This word is not a key of the dictionary, so the effect must stay hidden with no sprite set.
    // A known word then works on the same object.
    word->PlayEffect("splendid");
    EXPECT_EQ(word->transform()->localScale, Vector3::zero());
    EXPECT_EQ(word->comboTextSprite->sprite, nullptr);

    word->PlayEffect("great");
    EXPECT_EQ(word->comboTextSprite->sprite, scene.track->comboSpriteDic.at("great"));
    scene.harness.Frames(30);
    EXPECT_GT(word->transform()->localScale.x, 0.0f);
    scene.Step(3)->ClearStep();
    EXPECT_EQ(word->transform()->localScale, Vector3::zero());
}

// The turn is judged on where a frame begins, after that frame's move: the frame that begins
// at or beyond the bound still moves outwards, so the step passes the bound by two frames'
// travel at most before it heads back.
TEST_F(StepEffects, GlidingStepTurnsAtTheBoundAndComesBack) {
    GameStage stage = PlainStage();
    stage.stepMove_D = 1.0f;
    stage.stepMove_V = 1.5f;
    scene.gm->nowGameStage = stage;
    StepController* s = scene.Step(10);
    s->transform()->localPosition.x = 0;
    s->stepMoveAnim->isLeft = false;
    // isLeft and x = 0 are set first so that the run starts in the middle, towards +x. The first
    // sample and the number of turns below depend on both.
    s->stepMoveAnim->PlayAnim();
    const auto x = Trace(400, [s] { return s->transform()->localPosition.x; });
    EXPECT_NEAR(x.front(), 1.5f / 60.0f, 1e-5f) << "starts towards +x at the stage's speed";
    const float travel = 1.5f / 60.0f;
    const auto [lo, hi] = std::minmax_element(x.begin(), x.end());
    EXPECT_GE(*hi, 1.0f);
    EXPECT_LE(*hi, 1.0f + 2 * travel + 1e-4f);
    EXPECT_LE(*lo, -1.0f);
    EXPECT_GE(*lo, -1.0f - 2 * travel - 1e-4f);
    int turns = 0;
    for (std::size_t i = 2; i < x.size(); ++i) {
        // A negative product means two moves in a row went opposite ways, which marks one turn.
        if ((x[i] - x[i - 1]) * (x[i - 1] - x[i - 2]) < 0) ++turns;
    }
    // The first turn comes after about 40 frames, half a crossing, and the later ones a little
    // over 80 apart because of the overshoot. So the fifth falls near frame 370 and a sixth would
    // need about 450.
    EXPECT_EQ(turns, 400 / 80) << "one bound to the other in 2 / 1.5 s, 80 frames";

    s->PlayStepDestoryAnim();  // landing on it stops the glide
    const float at = s->transform()->localPosition.x;
    // A glide still running would move the step by up to 0.25 in these 10 frames, far more than
    // the float comparison allows.
    scene.harness.Frames(10);
    EXPECT_FLOAT_EQ(s->transform()->localPosition.x, at);
}

TEST_F(StepEffects, ParticleEffectsPlayAtTheirLateralPositions) {
    StepController* s = scene.Step(5);
    s->transform()->localPosition.x = 1.0f;
    auto* cloud = s->transform()->Find("CloudEffect");
    const Vector3 before = cloud->position();
    s->PlayCloudEffect(1.7f);
    EXPECT_FLOAT_EQ(cloud->position().x, 1.7f);
    EXPECT_FLOAT_EQ(cloud->position().y, before.y);
    EXPECT_FLOAT_EQ(cloud->position().z, before.z);
    EXPECT_TRUE(cloud->gameObject()->GetComponent<engine::ParticleSystem>()->isPlaying());

    s->jewelPos->localPosition.x = 0.6f;
    s->PlayJewelDestoryAnim();
    auto* confetti = s->transform()->Find("ConfettiEffect");
    // The effect plays where the gem was: the step's 1.0 plus the gem's local 0.6. The star below
    // follows the same sum, 1.0 - 0.4 = 0.6.
    EXPECT_FLOAT_EQ(confetti->position().x, 1.6f);
    EXPECT_TRUE(confetti->gameObject()->GetComponent<engine::ParticleSystem>()->isPlaying());
    EXPECT_FALSE(Shown(s->jewelPos)) << "the gem is taken";

    s->colorPointPos->localPosition.x = 0.2f;
    s->PlayColorPointDestroyAnim();
    EXPECT_FALSE(Shown(s->colorPointPos));

    s->comboPointPos->localPosition.x = -0.4f;
    s->PlayComboTextEffect("");
    auto* star = s->transform()->Find("StarExplosion (Red)");
    EXPECT_FLOAT_EQ(star->position().x, 0.6f);
    for (const char* path : {"StarExplosion (Red)", "StarExplosion (Red)/StarBurstDebris",
                             "StarExplosion (Red)/StarBurst"})
        EXPECT_TRUE(s->transform()
                        ->Find(path)
                        ->gameObject()
                        ->GetComponent<engine::ParticleSystem>()
                        ->isPlaying())
            << path;
}

// The ball finds the step from the collider its ray hits through two parents, and meets a
// carried object before the step's body.
TEST_F(StepEffects, LandingRayMeetsTheCarriedObjectFirstAndFindsItsStep) {
    for (StepController* s : scene.track->stepList) {
        for (const char* tag : {"Step", "Jewel", "ComboPoint", "ColorPoint", "Trap", "Flag"}) {
            int found = 0;
            // A std::function, because the lambda has to call itself to go down the tree.
            std::function<void(engine::Transform*)> walk = [&](engine::Transform* t) {
                if (auto* c = t->gameObject()->GetComponent<engine::Collider>();
                    c && c->tag() == tag) {
                    ++found;
                    // The ray test below climbs exactly two parents from the collider it hit to
                    // reach the StepController. Adding or removing a level in the step's hierarchy
                    // breaks that lookup.
                    EXPECT_EQ(t->parent()->parent(), s->transform()) << tag;
                }
                for (engine::Transform* child : t->children()) walk(child);
            };
            walk(s->transform());
            EXPECT_EQ(found, 1) << s->gameObject()->name << " " << tag;
        }
    }

    StepController* s = scene.Step(3);
    // Setting the local x is enough to put the gem on the step, since carried objects are hidden
    // by a sideways offset.
    s->jewelPos->localPosition.x = 0.6f;
    const float z = s->Pos().z;
    engine::RaycastHit hit;
    auto castAt = [&](float x) {
        // Cleared before each cast so that a miss cannot leave the collider of an earlier hit to
        // be read.
        hit = engine::RaycastHit{};
        return engine::Physics::Raycast(Vector3{x, 0.5f, z}, Vector3{0, -1, 0}, hit);
    };
    ASSERT_TRUE(castAt(0.6f));
    EXPECT_EQ(hit.collider->tag(), "Jewel");
    EXPECT_EQ(hit.transform->parent()->parent()->gameObject()->GetComponent<StepController>(), s);
    ASSERT_TRUE(castAt(-0.5f));
    EXPECT_EQ(hit.collider->tag(), "Step");
    EXPECT_EQ(hit.transform->parent()->parent()->gameObject()->GetComponent<StepController>(), s);
    EXPECT_FALSE(castAt(TrackBuilder::kStepWidth / 2 + 0.2f)) << "beside the step";

    // The body shrinks with the model: an edge that held at full size is missed at the end.
    ASSERT_TRUE(castAt(-0.9f));
    // Brings the steps to about 0.649 of full size. A half width would have to be 0.9 / 0.649,
    // about 1.39, for this ray still to hit. No frame runs before the cast, so the ray has to see
    // the new scale at once.
    for (int k = 0; k < 108; ++k) scene.track->SetStepListScale();
    EXPECT_FALSE(castAt(-0.9f));
}

}  // namespace
