// The renderer's CPU half for one frame of the real scene "Game" in endless play, headless:
// the draw lists read, culling by layer and by the cameras' views, sorting and batching, the
// world quads of sprites and particles, the particle simulation and the 2D list's vertex
// data (the UI painted by Paint2D first). The game's own tick runs between the measured
// frames, untimed; the autoplay bot plays.
// Counters: what the GL half would issue per frame (draw calls, vertices, 2D batches), the
// live particles and what culling left out.
//
// BM_RendererCpuFrame is the whole of it; BM_RendererCpuPlan the plan alone (without
// Paint2D, which belongs to the UI); BM_RendererCpuPlanUnculled the plan with culling and
// batching off, every item of a drawn layer kept, for comparison.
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

enum class Measure { Frame, Plan, PlanUnculled };

void RendererFrame(benchmark::State& state, Measure measure) {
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
    if (measure == Measure::PlanUnculled) plan.options = {.cull = false, .batch = false};
    engine::DrawList2D list;
    const engine::Vector2 screen{720, 1280};
    auto tick = [&] {
        input.Clear();
        session.Tick(input);
    };
    auto paint = [&] { engine::Paint2D(engine::SceneManager::Active(), list, screen); };
    auto build = [&] { plan.Build(*engine::SceneManager::Active(), list, 720, 1280); };
    auto frame = [&] {
        paint();
        build();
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
    double drawCalls = 0, vertices = 0, batches = 0, particles = 0, culled = 0;
    for (auto _ : state) {
        state.PauseTiming();
        tick();
        if (measure != Measure::Frame) paint();
        state.ResumeTiming();
        if (measure == Measure::Frame)
            frame();
        else
            build();
        drawCalls += plan.LastStats().drawCalls;
        vertices += static_cast<double>(plan.LastStats().vertices);
        batches += static_cast<double>(plan.Batches2D().size());
        particles += plan.LastStats().particles;
        culled += plan.LastStats().culled;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["drawCalls"] = drawCalls / n;
    state.counters["vertices"] = vertices / n;
    state.counters["batches2D"] = batches / n;
    state.counters["particles"] = particles / n;
    state.counters["culled"] = culled / n;
}

void BM_RendererCpuFrame(benchmark::State& state) {
    RendererFrame(state, Measure::Frame);
}
void BM_RendererCpuPlan(benchmark::State& state) {
    RendererFrame(state, Measure::Plan);
}
void BM_RendererCpuPlanUnculled(benchmark::State& state) {
    RendererFrame(state, Measure::PlanUnculled);
}
BENCHMARK(BM_RendererCpuFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RendererCpuPlan)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RendererCpuPlanUnculled)->Unit(benchmark::kMicrosecond);

}  // namespace
#endif
