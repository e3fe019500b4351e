// One frame of the whole scene "Game", headless, on an in-memory profile: what the game
// itself costs per tick, without drawing.
#include <benchmark/benchmark.h>

#include <memory>

#include "apps/common/GameSession.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/store/MemoryStore.h"

namespace {

// The game on a fresh in-memory profile, seed 1, its log discarded.
apps::GameSession::Options Game() {
    return {
        .store = std::make_shared<engine::MemoryStore>(),
        .seed = 1,
        .log = apps::LogLines::None,
    };
}

// Steady frames on the start screen, after the run's set-up (the timers tick meanwhile).
void BM_SceneFrame(benchmark::State& state) {
    apps::GameSession session(Game());
    engine::InputFrame input;
    for (int i = 0; i < 120; ++i) session.Tick(input);
    for (auto _ : state) {
        session.Tick(input);
    }
    state.counters["objects"] =
        static_cast<double>(engine::SceneManager::Active()->Objects().size());
}
BENCHMARK(BM_SceneFrame);

// Building the whole scene, as at launch and after deleting all data.
void BM_SceneLoad(benchmark::State& state) {
    for (auto _ : state) {
        apps::GameSession session(Game());
        engine::InputFrame input;
        session.Tick(input);
    }
}
BENCHMARK(BM_SceneLoad)->Unit(benchmark::kMicrosecond);

}  // namespace
