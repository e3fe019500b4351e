// The renderer's CPU half for one frame of the real scene "Game" in endless play, headless:
// the scene walk, culling by layer, sorting, the world quads of sprites and particles, the
// particle simulation and the 2D list's vertex data (the UI painted by Paint2D first). The
// game's own tick runs between the measured frames, untimed; the autoplay bot plays.
// Counters: what the GL half would issue per frame (draw calls, vertices, 2D batches) and
// the live particles.
#include <benchmark/benchmark.h>

#ifdef BALLHOP_HAS_GLFW_GL
#include <memory>

#include "apps/common/GameSession.h"
#include "backends/glfw_gl/RenderPlan.h"
#include "engine/app/Paint2D.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/store/MemoryStore.h"
#include "game/flow/GameManager.h"

namespace {

void BM_RendererCpuFrame(benchmark::State& state) {
    engine::Screen::width = 720;
    engine::Screen::height = 1280;
    apps::GameSession session({
        .store = std::make_shared<engine::MemoryStore>(),
        .seed = 7,
        .log = apps::LogLines::None,
        .autoplay = AutoplayBot::Options{},
    });

    engine::InputFrame input;
    engine::glfw_gl::RenderPlan plan;
    engine::DrawList2D list;
    const engine::Vector2 screen{720, 1280};
    auto tick = [&] {
        input.Clear();
        session.Tick(input);
    };
    auto frame = [&] {
        engine::Paint2D(engine::SceneManager::Active(), list, screen);
        plan.Build(*engine::SceneManager::Active(), list, 720, 1280);
    };
    // Into a run, with the effects of some landings in the air; every frame drawn, as in
    // the window, so the particles and the font's atlas are warm.
    for (int i = 0; i < 60 * 20; ++i) {
        tick();
        frame();
    }
    if (GameManager::Instance()->gameState != GameState::Play) {
        state.SkipWithError("the bot is not playing");
        return;
    }
    double drawCalls = 0, vertices = 0, batches = 0, particles = 0;
    for (auto _ : state) {
        state.PauseTiming();
        tick();
        state.ResumeTiming();
        frame();
        drawCalls += plan.LastStats().drawCalls;
        vertices += static_cast<double>(plan.LastStats().vertices);
        batches += static_cast<double>(plan.Batches2D().size());
        particles += plan.LastStats().particles;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["drawCalls"] = drawCalls / n;
    state.counters["vertices"] = vertices / n;
    state.counters["batches2D"] = batches / n;
    state.counters["particles"] = particles / n;
}
BENCHMARK(BM_RendererCpuFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
#endif
