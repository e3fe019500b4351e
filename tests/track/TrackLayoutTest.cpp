// The track's pool in the real scene: the fresh layout, the conveyor (which step is recycled
// where), the spread of colour points and combo runs along the track, the finish flag of a
// challenge level, and the layouts after a revive in both modes.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <vector>

#include "tests/track/TrackTestSupport.h"

using namespace tracktest;

namespace {

// Checks where the pool of 21 steps places each step and what the step carries after a fresh
// layout, after recycling and after a revive. A test picks a mode with SetMode, may then overwrite
// the stage row, and lays the track again so that the new row takes effect. It next drives the
// conveyor with Land, which raises the step count and advances the track without running the ball.
// Expected places follow from a spacing of 6 units, so position p lies at z = 6p.
struct Laid {
    Content content;
    bool isCombo;
};

// What each track position got when it was laid, from the fresh pool and every recycle.
class LayRecorder {
public:
    // Has to run before the first landing: a recycled step takes on a new position, and what it
    // carried at its old one can no longer be read from it.
    void Pool(const StepList* track) {
        for (const StepController* step : track->stepList) Record(step);
    }
    // Keyed by position, not by id, because the same 21 objects come round again: id 0 is position
    // 0, then 21, then 42.
    void Record(const StepController* step) {
        laid[TrackPosition(step)] = Laid{Carried(step), step->IsCombo()};
    }
    // The ordered map lets the tests walk the track from start to end, which counting combo runs
    // relies on.
    std::map<int, Laid> laid;
};

class TrackLayout : public ::testing::Test {
protected:
    // A row of the test's own that never changes during the run (no next stage).
    void UseStage(const GameStage& stage) {
        scene.gm->nowGameStage = stage;
        scene.gm->nextStepNum = -1;
        scene.track->Init();
    }
    TrackScene scene;
};

TEST_F(TrackLayout, FreshEndlessPoolStartsPlainAndEndsWithTheColourPoint) {
    scene.SetMode(GameStageType::normall);
    StepList* track = scene.track;
    ASSERT_EQ(track->StepCount(), 21);
    for (int id = 0; id < 21; ++id) {
        StepController* step = scene.Step(id);
        EXPECT_EQ(step->ID(), id);
        EXPECT_EQ(step->gameObject()->name, "Step (" + std::to_string(id) + ")");
        EXPECT_FLOAT_EQ(step->Pos().z, 6.0f * id) << "step " << id;
        if (id <= 5) {
            EXPECT_FLOAT_EQ(step->transform()->localPosition.x, 0.0f) << "step " << id;
            EXPECT_EQ(Carried(step), Content::None) << "step " << id;
            EXPECT_FALSE(Gliding(step)) << "step " << id;
        }
    }
    EXPECT_EQ(Carried(scene.Step(20)), Content::ColorPoint);
    // The next colour point belongs at position 40, and 40 = 21 + 19, so step 19 will be the one
    // recycled there.
    EXPECT_EQ(track->ColorStepID(), 19) << "step 20 took the colour point and passed it on";
    EXPECT_EQ(track->EndStepID(), -1);
    // The first free place behind the pool: 21 steps of 6 units.
    EXPECT_FLOAT_EQ(track->endStepPos_Z, 126.0f);

    // Landing on step 1 leaves step 0 behind the ball, so step 0 is the first to be moved.
    scene.Land(scene.Step(1));
    EXPECT_EQ(track->EndStep(), scene.Step(0));
    EXPECT_FLOAT_EQ(scene.Step(0)->Pos().z, 126.0f);
}

TEST_F(TrackLayout, EachLandingPutsTheNextStepInTurnAtTheFarEnd) {
    scene.SetMode(GameStageType::normall);
    for (int k = 1; k <= 60; ++k) {
        scene.Land();
        // Ids wrap after a full turn: landing 22 moves id 0 again, now to 126 + 6 * 21 = 252,
        // which is position 42.
        ASSERT_EQ(scene.track->EndStepID(), (k - 1) % 21) << "landing " << k;
        ASSERT_EQ(scene.track->EndStep(), scene.Step((k - 1) % 21));
        ASSERT_FLOAT_EQ(scene.track->EndStep()->Pos().z, 126.0f + 6.0f * (k - 1))
            << "landing " << k;
    }
}

TEST_F(TrackLayout, ColourPointsFallOnEveryTwentiethStepAndNowhereElse) {
    scene.SetMode(GameStageType::normall);
    LayRecorder rec;
    rec.Pool(scene.track);
    // The pool covers positions 0 to 20 and landing k lays position 20 + k, so 230 landings fill
    // the map up to 250 without a gap.
    for (int k = 0; k < 230; ++k) {
        scene.Land();
        // EndStep is the step this landing has just moved, so it must be recorded before a later
        // landing replaces it.
        rec.Record(scene.track->EndStep());
    }
    std::vector<int> colour;
    for (const auto& [pos, laid] : rec.laid) {
        if (laid.content == Content::ColorPoint) colour.push_back(pos);
    }
    std::vector<int> expected;
    for (int pos = 20; pos <= 250; pos += 20) expected.push_back(pos);
    EXPECT_EQ(colour, expected);
}

TEST_F(TrackLayout, ComboRunsOfFiveToFifteenFollowTheStepThatStartsThem) {
    scene.SetMode(GameStageType::normall);
    GameStage stage = PlainStage();
    stage.comboPoint_P = 1;  // every free step that is not in a run starts one
    UseStage(stage);
    LayRecorder rec;
    rec.Pool(scene.track);
    // Enough for the count below even if every run were 15 long: positions 6 to 420 without the 21
    // colour steps leave 394, and a run with its starting step takes at most 16.
    for (int k = 0; k < 400; ++k) {
        scene.Land();
        rec.Record(scene.track->EndStep());
    }

    std::vector<int> runs;
    int run = -1;  // -1: before the first starting step
    for (const auto& [pos, laid] : rec.laid) {
        // A colour step inside a run neither ends it nor counts towards its length, so a run may
        // stretch across position 20, 40 and so on.
        if (pos < 6 || laid.content == Content::ColorPoint) continue;  // plain start, colour steps
        ASSERT_EQ(laid.isCombo, laid.content == Content::ComboPoint) << "position " << pos;
        if (laid.content == Content::ComboPoint) {
            ASSERT_GE(run, 0) << "a combo point before any step started a run, position " << pos;
            ++run;
            continue;
        }
        ASSERT_EQ(laid.content, Content::None) << "position " << pos;
        // A plain step closes the run before it and starts the next. Two plain steps in a row
        // would record a 0 and fail the lower bound. The last run is never pushed, since the
        // recording may have cut it short.
        if (run >= 0) runs.push_back(run);
        run = 0;
    }
    ASSERT_GE(runs.size(), 20u);
    std::set<int> lengths;
    for (int r : runs) {
        EXPECT_GE(r, 5);
        EXPECT_LE(r, 15);
        lengths.insert(r);
    }
    EXPECT_GE(lengths.size(), 4u) << "run lengths are drawn, not fixed";
}

TEST_F(TrackLayout, ChallengeLevelWithoutLengthHasItsFlagOnStepTwentyAndNeverRecycles) {
    scene.SetMode(GameStageType::challenge);
    // A precondition: with a length other than 0 the flag would not have to be on step 20, and the
    // checks below would not apply.
    ASSERT_EQ(scene.gm->nowGameStage.stepNum, 0) << "the shipped first level";
    StepController* flag = scene.Step(20);
    EXPECT_EQ(Carried(flag), Content::Flag);
    EXPECT_FLOAT_EQ(flag->flagPos->localPosition.x, 0.0f);
    EXPECT_FALSE(Gliding(flag));
    // More landings than there are steps, so a working conveyor would have moved the whole pool.
    for (int k = 0; k < 30; ++k) scene.Land();
    EXPECT_EQ(scene.track->EndStepID(), -1);
    for (int id = 0; id < 21; ++id) EXPECT_FLOAT_EQ(scene.Step(id)->Pos().z, 6.0f * id);
}

TEST_F(TrackLayout, ChallengeFlagIsLaidByTheLandingThatBringsTheCountToOneShortOfTheLength) {
    for (int L : {2, 10, 25}) {
        SCOPED_TRACE("level length " + std::to_string(L));
        scene.SetMode(GameStageType::challenge);
        scene.gm->nowGameStage.stepNum = L;
        // SetMode has worked from the shipped row, so the track is laid again with the length set
        // above.
        scene.track->Init();
        for (int id = 0; id < 21; ++id) ASSERT_NE(Carried(scene.Step(id)), Content::Flag);

        for (int s = 1; s < L - 1; ++s) {
            scene.Land();
            ASSERT_NE(Carried(scene.track->EndStep()), Content::Flag) << "landing " << s;
        }
        scene.Land();  // s = L - 1
        StepController* flag = scene.track->EndStep();
        EXPECT_EQ(Carried(flag), Content::Flag);
        // Landing s lays position 20 + s, so s = L - 1 gives L + 19. For L = 10, landing 9 lays
        // the flag at position 29.
        EXPECT_EQ(TrackPosition(flag), L + 19);
        EXPECT_FLOAT_EQ(flag->transform()->localPosition.x, 0.0f);

        const int lastId = scene.track->EndStepID();
        // These 25 landings exceed the pool's 21 steps, so if recycling went on, the flag itself
        // would be carried away.
        for (int s = L; s < L + 25; ++s) scene.Land();
        EXPECT_EQ(scene.track->EndStepID(), lastId)
            << "nothing is recycled once the flag lies ahead";
        EXPECT_EQ(TrackPosition(flag), L + 19);
        EXPECT_EQ(Carried(flag), Content::Flag);
    }
}

TEST_F(TrackLayout, EndlessReviveLaysElevenPlainStepsAndTheComboRunGoesOn) {
    scene.SetMode(GameStageType::normall);
    UseStage(PlainStage());
    // Moves the conveyor on and raises the step count first, so the checks after the revive can't
    // pass on an untouched pool.
    for (int k = 0; k < 30; ++k) scene.Land();
    // Seven points are still owed to the run. The revive lays them on steps 11 to 17, right after
    // the plain stretch, which brings the count to 0. The plain stage starts no new run, so 18 and
    // 19 stay empty.
    scene.track->SetComboPointNum(7);
    const float speed = scene.gm->Speed();

    scene.track->Revive();
    for (int id = 0; id < 21; ++id) {
        StepController* step = scene.Step(id);
        EXPECT_FLOAT_EQ(step->Pos().z, 6.0f * id) << "step " << id;
        if (id <= 10) {
            EXPECT_EQ(Carried(step), Content::None) << "step " << id;
            EXPECT_FLOAT_EQ(step->transform()->localPosition.x, 0.0f);
        } else if (id <= 17) {
            EXPECT_EQ(Carried(step), Content::ComboPoint) << "step " << id;
        } else if (id <= 19) {
            EXPECT_EQ(Carried(step), Content::None) << "step " << id;
        }
    }
    EXPECT_EQ(Carried(scene.Step(20)), Content::ColorPoint);
    EXPECT_EQ(scene.track->ComboPointNum(), 0);
    EXPECT_EQ(scene.track->EndStepID(), -1);
    EXPECT_FLOAT_EQ(scene.gm->Speed(), speed);
    scene.Land();
    // The conveyor starts over with step 0, although 30 landings had gone before the revive.
    EXPECT_EQ(scene.Step(0)->Pos().z, 126.0f);
}

struct ChallengeRevive {
    int s;         // landed steps when the ball fell (level length 10)
    int flagId;    // -1: no flag in the pool
    int firstOut;  // first id moved out of play (21: none)
};

TEST_F(TrackLayout, ChallengeReviveLaysTheFlagWhereTheLevelEnds) {
    // Here n is the level length plus 20 minus s, so 30 - s. In the rows with n from 0 to 15 the
    // flag goes on step n + 1 and the steps after it leave play: s = 15 gives n = 15 and the flag
    // on step 16. For n = 20 and 21 it is held at step 20, the last one.
    const ChallengeRevive cases[] = {
        {15, 16, 17},  // n = 15
        {29, 2, 3},    // n = 1
        {30, 1, 2},    // n = 0
        {31, -1, 21},  // n < 0: a plain pool
        {10, 20, 21},  // n = 20: the flag was laid before the fall; it goes on the last step
        {9, 20, 21},   // n = 21: likewise
        {8, -1, 21},   // n = 22: the flag is still to come and recycling lays it
        {0, -1, 21},
    };
    for (const ChallengeRevive& c : cases) {
        SCOPED_TRACE("s = " + std::to_string(c.s));
        scene.SetMode(GameStageType::challenge);
        scene.gm->nowGameStage.stepNum = 10;
        scene.track->Init();
        // Sets the count directly, without landings, because the expected flag place depends on
        // the count and not on where the conveyor stood.
        scene.info->SetStepNum(c.s);
        scene.track->Revive();
        for (int id = 0; id < 21; ++id) {
            StepController* step = scene.Step(id);
            if (id == c.flagId) {
                EXPECT_EQ(Carried(step), Content::Flag) << "step " << id;
                EXPECT_FLOAT_EQ(step->Pos().z, 6.0f * id);
            } else if (id >= c.firstOut) {
                EXPECT_FALSE(InPlay(step)) << "step " << id;
            } else {
                EXPECT_TRUE(InPlay(step)) << "step " << id;
                EXPECT_NE(Carried(step), Content::Flag) << "step " << id;
                EXPECT_FLOAT_EQ(step->Pos().z, 6.0f * id);
                // The flag branch comes first, so a flag on step 1 or 2 does not break the rule
                // that the opening steps are empty.
                if (id <= 5) {
                    EXPECT_EQ(Carried(step), Content::None) << "step " << id;
                }
            }
        }
        EXPECT_EQ(scene.track->EndStepID(), -1);
    }
}

TEST_F(TrackLayout, LevelCanStillBeFinishedAfterFallingPastTheFlagLanding) {
    for (int fallAt : {9, 10}) {  // L - 1 and L: the flag had already been laid
        SCOPED_TRACE("fell at s = " + std::to_string(fallAt));
        scene.SetMode(GameStageType::challenge);
        scene.gm->nowGameStage.stepNum = 10;
        scene.track->Init();
        for (int s = 1; s <= fallAt; ++s) scene.Land();

        scene.track->Revive();
        StepController* flag = scene.Step(20);
        ASSERT_EQ(Carried(flag), Content::Flag);
        // The ball comes back to the start and lands on steps 1 to 19, then on the flag.
        for (int id = 1; id < 20; ++id) {
            scene.Land(scene.Step(id));
            // The count keeps rising from the fall, yet no landing may move a step, or the flag's
            // place at the end of the pool would be lost.
            ASSERT_EQ(scene.track->EndStepID(), -1) << "nothing is recycled";
        }
        EXPECT_EQ(Carried(flag), Content::Flag);
        EXPECT_FLOAT_EQ(flag->Pos().z, 120.0f);
    }
}

TEST_F(TrackLayout, ChallengeReviveBeforeTheFlagLetsRecyclingLayIt) {
    scene.SetMode(GameStageType::challenge);
    scene.gm->nowGameStage.stepNum = 10;
    scene.track->Init();
    scene.info->SetStepNum(5);
    scene.track->Revive();  // n = 25
    for (int s = 6; s <= 8; ++s) {
        scene.Land();
        ASSERT_NE(Carried(scene.track->EndStep()), Content::Flag);
    }
    scene.Land();  // s = 9
    EXPECT_EQ(Carried(scene.track->EndStep()), Content::Flag);
    // Step count 9 is the fourth landing after the revive, and the pool was laid afresh to
    // position 20, hence 20 + 4. Without the fall it would be 29.
    EXPECT_EQ(TrackPosition(scene.track->EndStep()), 24);
}

TEST_F(TrackLayout, LaidOnceOnEnteringStartAndRevivedOnceOnEnteringRevive) {
    scene.SetMode(GameStageType::normall);
    GameManager* gm = scene.gm;
    // Leaves Start first, so that setting it again below counts as a new entry.
    gm->SetGameState(GameState::Play);
    scene.harness.Frames(1);

    int before = scene.track->InitCount();
    gm->SetGameState(GameState::Start);
    scene.harness.Frames(1);
    // The number of layouts per entry is measured, not assumed to be one, and serves as the
    // yardstick for the later entry.
    const int perEntry = scene.track->InitCount() - before;
    EXPECT_GE(perEntry, 1);
    scene.harness.Frames(5);
    EXPECT_EQ(scene.track->InitCount() - before, perEntry)
        << "the Start frames after the first lay nothing";

    // Revive: once per entry. A step moved by hand stays where it is on later Revive frames.
    gm->SetGameState(GameState::Play);
    scene.harness.Frames(1);
    for (int k = 0; k < 25; ++k) scene.Land();
    gm->SetGameState(GameState::Revive);
    scene.harness.Frames(1);
    EXPECT_FLOAT_EQ(scene.Step(0)->Pos().z, 0.0f) << "re-laid from the start";
    // A revive lays step 3 at x = 0, so this offset would vanish if a later Revive frame laid the
    // track again.
    scene.Step(3)->transform()->localPosition.x = 2.5f;
    scene.harness.Frames(3);
    EXPECT_FLOAT_EQ(scene.Step(3)->transform()->localPosition.x, 2.5f);

    gm->SetGameState(GameState::Play);
    scene.harness.Frames(1);
    gm->SetGameState(GameState::Revive);
    scene.harness.Frames(1);
    EXPECT_FLOAT_EQ(scene.Step(3)->transform()->localPosition.x, 0.0f) << "re-armed by Play";
    before = scene.track->InitCount();
    gm->SetGameState(GameState::Start);
    scene.harness.Frames(1);
    EXPECT_EQ(scene.track->InitCount() - before, perEntry);
}

TEST_F(TrackLayout, LayingTwiceRollsAFreshLayoutEachTime) {
    scene.SetMode(GameStageType::normall);
    GameStage stage = PlainStage();
    // Two lateral classes of equal chance, one to each side, give the steps varied x values to
    // compare.
    stage.step_P = {0.5f, 0.5f};
    stage.step_DisMin = {-2.0f, 0.5f};
    stage.step_DisMax = {-0.5f, 2.0f};
    stage.jewel_P = 0.3f;
    UseStage(stage);
    auto snapshot = [&] {
        std::vector<float> xs;
        // Steps 0 to 5 are left out because they lie at x = 0 in every fresh layout.
        for (int id = 6; id < 21; ++id) xs.push_back(scene.Step(id)->transform()->localPosition.x);
        return xs;
    };
    const auto first = snapshot();
    scene.track->Init();
    EXPECT_NE(snapshot(), first);
}

}  // namespace
