// A run over the real track with the real ball: the player is held above whatever pays on the
// step it will land on next (and away from traps), and every landing must find its step, take
// what it carries and advance the conveyor, so the geometry of the steps and what the ball's
// landing ray expects agree.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "tests/track/TrackTestSupport.h"

using namespace tracktest;

namespace {

// The step the ball comes down on next: the nearest one not yet behind the player.
StepController* NextStep(const StepList* track, float playerZ) {
    StepController* next = nullptr;
    for (StepController* s : track->stepList) {
        const float z = s->Pos().z;
        if (!InPlay(s) || z < playerZ - 1.0f) continue;
        if (!next || z < next->Pos().z) next = s;
    }
    return next;
}

float AimAt(const StepController* s) {
    const float stepX = s->Pos().x;
    switch (Carried(s)) {
        case Content::Jewel:
            return s->jewelPos->position().x;
        case Content::ComboPoint:
            return s->comboPointPos->position().x;
        case Content::ColorPoint:
            return s->colorPointPos->position().x;
        case Content::Trap: {
            const float trap = s->trapPos->position().x;
            return stepX + (trap > stepX ? -0.55f : 0.55f);
        }
        default:
            return stepX;
    }
}

TEST(TrackRun, EveryLandingFindsItsStepAndTakesWhatItCarries) {
    TrackScene scene;
    scene.SetMode(GameStageType::normall);
    const int coins = scene.info->Coin();
    scene.gm->SetGameState(GameState::Play);
    engine::Transform* player = scene.info->transform();

    std::set<int> jewels, combos;
    int lastLanding = 0;
    // At least 150 landings, and on until the run has met a gem and a combo point (which
    // steps carry them depends on the random sequence; 600 landings are plenty).
    auto done = [&] {
        if (scene.info->StepNum() >= 600) return true;
        if (scene.info->StepNum() < 150 || jewels.empty() || combos.empty()) return false;
        // ... and has come down past the last of them it has seen.
        return scene.info->StepNum() > std::max(*jewels.rbegin(), *combos.rbegin()) + 1;
    };
    for (int frame = 0; frame < 80000 && !done(); ++frame) {
        StepController* next = NextStep(scene.track, player->position().z);
        ASSERT_NE(next, nullptr);
        const Content carried = Carried(next);
        if (carried == Content::Jewel) jewels.insert(TrackPosition(next));
        if (carried == Content::ComboPoint) combos.insert(TrackPosition(next));
        engine::Vector3 p = player->position();
        p.x = AimAt(next);
        player->SetPosition(p);
        scene.harness.Frames(1);
        ASSERT_EQ(scene.gm->gameState, GameState::Play)
            << "died at landing " << scene.info->StepNum();
        if (scene.info->StepNum() != lastLanding) {
            lastLanding = scene.info->StepNum();
            ASSERT_EQ(scene.track->EndStepID(), (lastLanding - 1) % 21);
            ASSERT_EQ(TrackPosition(scene.track->NowStep()), lastLanding)
                << "landed on the step ahead";
        }
    }
    ASSERT_GE(scene.info->StepNum(), 150);
    EXPECT_GT(jewels.size(), 0u);
    EXPECT_EQ(scene.info->Coin() - coins, static_cast<int>(jewels.size()));
    EXPECT_GT(combos.size(), 0u);
    EXPECT_EQ(scene.info->Combo(), static_cast<int>(combos.size()))
        << "never broken: every point was taken";
    EXPECT_GT(scene.info->NowScore(), scene.info->StepNum());
}

}  // namespace
