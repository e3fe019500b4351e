// A very long endless run on the real scene, headless, played by the bot: the world moves
// back toward the origin without the picture jumping (the camera keeps its offset to the
// ball, the steps ahead keep their spacing), the report's distance keeps counting, and a run
// that has gone past the point where floats used to make every run miss its step (2^19
// units, about nine hours of flawless play) plays on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "apps/common/AutoplayBot.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/ball/PlayerMove.h"
#include "game/flow/GameManager.h"
#include "game/profile/PlayerInfo.h"
#include "game/track/StepList.h"
#include "game/track/WorldOrigin.h"
#include "tests/support/GameHarness.h"

namespace fs = std::filesystem;

namespace {

// The fastest stage the game plays soundly, all steps straight ahead: the bot lands every
// step, so a run goes as far as frames allow.
fs::path FastStraightStage() {
    const fs::path dir = fs::path(::testing::TempDir()) / "ballhop-far-stage";
    fs::create_directories(dir / "Configure");
    std::ofstream(dir / "Configure" / "StageConfigure.json")
        << "{\"infoList\": [{\"stepNum\": 0, \"speed\": 6, "
           "\"step_P\": [1, 0, 0, 0, 0, 0, 0, 0, 0, 0]}]}";
    return dir;
}

class FarRun : public ::testing::Test {
protected:
    void SetUp() override {
        GameHarness::Options o;
        o.overlay = FastStraightStage().string();
        game = std::make_unique<GameHarness>(o);
        GameManager::Instance()->SetM_GameStageType(GameStageType::normall);
        PlayerInfo::Instance()->SetStartGameNum(1);  // past the tutorial
    }
    void Frame() {
        game->input.Clear();
        bot.Fill(game->input);
        engine::Loop::Tick(game->input);
    }
    // Plays until the run is under way.
    void StartRun() {
        for (int i = 0; i < 600 && GameManager::Instance()->gameState != GameState::Play; ++i)
            Frame();
        ASSERT_EQ(GameManager::Instance()->gameState, GameState::Play);
    }
    static engine::Transform* Ball() { return PlayerInfo::Instance()->transform(); }
    static PlayerMove* Move() { return Ball()->gameObject()->GetComponent<PlayerMove>(); }
    static engine::Transform* Camera() {
        return engine::GameObject::Find("Main Camera")->transform();
    }
    // The gaps between the steps along z, smallest and largest.
    static std::pair<float, float> StepGaps() {
        std::vector<float> z;
        for (StepController* s : StepList::Instance()->stepList) z.push_back(s->Pos().z);
        std::sort(z.begin(), z.end());
        float lo = 1e9f, hi = 0;
        for (std::size_t i = 1; i < z.size(); ++i) {
            lo = std::min(lo, z[i] - z[i - 1]);
            hi = std::max(hi, z[i] - z[i - 1]);
        }
        return {lo, hi};
    }

    std::unique_ptr<GameHarness> game;
    AutoplayBot bot;
};

TEST_F(FarRun, TheWorldMovesBackUnseenAndTheDistanceKeepsCounting) {
    StartRun();
    const double d = WorldOrigin::ShiftDistance();
    ASSERT_GT(d, 8000.0);
    int shifts = 0;
    engine::Vector3 lastOffset = Camera()->position() - Ball()->position();
    double lastDistance = Move()->DistanceZ();
    // Past two shifts: about 8,100 steps at six a second.
    for (int frame = 0; frame < 90000 && shifts < 2; ++frame) {
        const double before = Move()->shiftedBack;
        Frame();
        ASSERT_EQ(GameManager::Instance()->gameState, GameState::Play) << "died at frame " << frame;
        const engine::Vector3 offset = Camera()->position() - Ball()->position();
        const double distance = Move()->DistanceZ();
        // In every frame, shifted or not, the camera trails the ball as in the frame before
        // (it eases after the ball, a unit or so a frame at most as the ball swerves) and the ball
        // moves on by one frame's advance.
        EXPECT_LT((offset - lastOffset).Magnitude(), 2.0f) << "frame " << frame;
        EXPECT_NEAR(distance - lastDistance, 0.6, 0.3) << "frame " << frame;
        if (Move()->shiftedBack != before) {
            ++shifts;
            EXPECT_DOUBLE_EQ(Move()->shiftedBack - before, d);
            EXPECT_LT(Ball()->position().z, 2 * d);
            const auto [lo, hi] = StepGaps();
            EXPECT_FLOAT_EQ(lo, 6.0f);
            EXPECT_FLOAT_EQ(hi, 6.0f);
        }
        lastOffset = offset;
        lastDistance = distance;
    }
    EXPECT_EQ(shifts, 2);
    EXPECT_LT(Ball()->position().z, 2 * d) << "the world stays near the origin";
    // Each landing snaps the ball to its step, six units apart from the first.
    EXPECT_NEAR(Move()->DistanceZ(), 6.0 * PlayerInfo::Instance()->StepNum(), 6.0);
}

TEST_F(FarRun, ARunFarPastTheOldLimitComesBackToTheOriginAndPlaysOn) {
    StartRun();
    // Carry the whole world to just past 2^19 units, where every run used to miss its step.
    constexpr float kFar = 524304.0f;  // a whole number of steps: 87,384
    WorldOrigin::MoveBack(Ball(), -kFar);
    const int landed = PlayerInfo::Instance()->StepNum();
    for (int frame = 0; frame < 6000; ++frame) {
        Frame();
        ASSERT_EQ(GameManager::Instance()->gameState, GameState::Play) << "died at frame " << frame;
    }
    EXPECT_GT(PlayerInfo::Instance()->StepNum(), landed + 500);
    EXPECT_LT(Ball()->position().z, 2 * WorldOrigin::ShiftDistance());
    EXPECT_GT(Move()->shiftedBack, kFar - 2 * WorldOrigin::ShiftDistance());
}

}  // namespace
