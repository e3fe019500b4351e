// The ball left to itself in a real endless run: the bounce, played at the game speed while
// the player moves forward, comes down on every step of the straight warm-up track, each
// landing puts the player on its step, and landing after landing costs no allocation.
#include <gtest/gtest.h>

#include "game/ball/SphereAnim.h"
#include "game/device/AudioManager.h"
#include "game/track/StepList.h"
#include "tests/ball/BallTestSupport.h"
#include "tests/support/AllocationCounter.h"

namespace {

using balltest::BallScene;

class RunTest : public BallScene {
protected:
    void SetUp() override {
        BallScene::SetUp();
        Mode(GameStageType::normall);
        Gm()->SetGameState(GameState::Play);
    }
};

TEST_F(RunTest, EveryBounceComesDownOnTheNextStep) {
    int lastSteps = 0;
    for (int f = 0; f < 60 * 20; ++f) {
        game->Frames(1);
        ASSERT_EQ(Gm()->gameState, GameState::Play)
            << "died after " << Info()->StepNum() << " steps";
        if (Info()->StepNum() == lastSteps) continue;
        // Just landed: on the z of the step the ray found, which is the next one along.
        lastSteps = Info()->StepNum();
        const StepController* step = StepList::Instance()->NowStep();
        ASSERT_NE(step, nullptr);
        EXPECT_FLOAT_EQ(Info()->GetPlayerPos().z, step->Pos().z);
        EXPECT_NEAR(step->Pos().z, lastSteps * Gm()->movePos, 1e-3f) << "landing " << lastSteps;
    }
    EXPECT_GE(Info()->StepNum(), 20) << "at least one landing a second";
    EXPECT_GE(Info()->NowScore(), Info()->StepNum());
}

TEST_F(RunTest, LandingAfterLandingAllocatesNothing) {
    // Warmed up: every step of the pool has been landed on (its effects have made their
    // tween hosts) and every sound of a landing has its source.
    game->Frames(60 * 30);
    // A gem's work is warmed too (its sound's source, the first write of the gems' stored
    // key), whether or not the warm-up happened to pass a gem.
    AudioManager::Instance()->PreLoad(SphereAnim::kJewelSound);
    Info()->SetCoin(Info()->Coin());
    ASSERT_GE(Info()->StepNum(), 25);
    const int steps = Info()->StepNum();
    AllocationCounter counter;
    game->Frames(60 * 10);
    EXPECT_EQ(counter.Count(), 0u);
    EXPECT_GE(Info()->StepNum(), steps + 5);
    EXPECT_EQ(Gm()->gameState, GameState::Play);
}

}  // namespace
