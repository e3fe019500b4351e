// The renderer's CPU half on the real scene "Game", headless (no GL context): what a drawn
// frame holds after some autoplay, that steady frames allocate nothing, and that drawing
// leaves the game's run exactly as it would be without a window.
#include <gtest/gtest.h>

#ifdef BALLHOP_HAS_GLFW_GL
#include <algorithm>

#include "apps/common/AutoplayBot.h"
#include "backends/glfw_gl/RenderPlan.h"
#include "engine/app/Paint2D.h"
#include "engine/core/Time.h"
#include "game/flow/GameManager.h"
#include "game/profile/PlayerInfo.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/GameHarness.h"

namespace {

using engine::glfw_gl::RenderPlan;

// The game played by the bot, a frame planned after every tick when `draw` is set.
struct DrawnGame {
    GameHarness game;
    AutoplayBot bot;
    RenderPlan plan;
    engine::DrawList2D list;
    int maxParticles = 0;
    std::size_t planAllocations = 0;  // made inside RenderPlan::Build

    void Frames(int n, bool draw = true) {
        for (int i = 0; i < n; ++i) {
            game.input.Clear();
            bot.Fill(game.input);
            engine::Loop::Tick(game.input);
            if (!draw) continue;
            const engine::Vector2 screen{static_cast<float>(engine::Screen::width),
                                         static_cast<float>(engine::Screen::height)};
            engine::Paint2D(engine::SceneManager::Active(), list, screen);
            AllocationCounter counter;
            plan.Build(*engine::SceneManager::Active(), list, engine::Screen::width,
                       engine::Screen::height);
            planAllocations += counter.Count();
            maxParticles = std::max(maxParticles, plan.LastStats().particles);
        }
    }
};

TEST(RenderPlanTest, RealSceneFrameHoldsWorldUiAndEffectsAndSteadyFramesAllocateNothing) {
    DrawnGame g;
    g.Frames(60 * 25);  // the bot starts a run and lands on many steps
    ASSERT_EQ(GameManager::Instance()->gameState, GameState::Play);
    const RenderPlan& plan = g.plan;
    ASSERT_FALSE(plan.Passes().empty());
    EXPECT_GT(plan.Items().size(), 20u) << "steps, ball and scenery";
    EXPECT_GT(plan.LastStats().drawCalls, 20);
    EXPECT_GT(plan.LastStats().vertices, 1000);
    EXPECT_GT(g.maxParticles, 0) << "landings puff their clouds";
    EXPECT_FALSE(plan.Batches2D().empty()) << "the play screen's UI";
    const bool glyphs =
        std::any_of(plan.Vertices2D().begin(), plan.Vertices2D().end(),
                    [](const engine::glfw_gl::Vertex2D& v) { return v.kind > 0.5f; });
    EXPECT_TRUE(glyphs) << "the score is a text";

    g.planAllocations = 0;
    g.Frames(60 * 5);
    EXPECT_EQ(g.planAllocations, 0u) << "a steady frame's plan allocated";
}

TEST(RenderPlanTest, DrawingDoesNotChangeTheRun) {
    // The same seed played twice, once drawn and once blind: the particles' random numbers
    // are the drawing side's own, so the game's draws, and so its run, are the same.
    struct Run {
        int steps, score, coin;
        float x;
        bool operator==(const Run&) const = default;
    };
    const auto play = [](bool draw) {
        DrawnGame g;
        g.Frames(60 * 30, draw);
        if (draw) {
            EXPECT_GT(g.maxParticles, 0);
        }
        PlayerInfo* info = PlayerInfo::Instance();
        return Run{info->StepNum(), info->NowScore(), info->Coin(),
                   engine::GameObject::Find("Player")->transform()->position().x};
    };
    const Run drawn = play(true);
    const Run blind = play(false);
    EXPECT_GT(drawn.steps, 10);
    EXPECT_TRUE(drawn == blind) << drawn.steps << " vs " << blind.steps << ", " << drawn.x << " vs "
                                << blind.x;
}

}  // namespace
#endif
