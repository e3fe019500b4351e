// The UI's per-frame costs on the real scene "Game": painting the canvases into the frame's
// 2D list (every drawn frame, on the start screen with its panels parked around it) and one
// hit test (every finger that goes down, and every move of a finger holding a button).
#include <benchmark/benchmark.h>

#include <memory>

#include "apps/common/GameSession.h"
#include "engine/app/Paint2D.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/render/DrawList2D.h"
#include "engine/store/MemoryStore.h"
#include "engine/ui/EventSystem.h"

namespace {

// The game on a fresh in-memory profile, its log discarded, two seconds into the start screen.
class StartScreen {
public:
    StartScreen()
        : session({
              .store = std::make_shared<engine::MemoryStore>(),
              .seed = 1,
              .log = apps::LogLines::None,
          }) {
        engine::InputFrame input;
        for (int i = 0; i < 120; ++i) session.Tick(input);
    }

private:
    apps::GameSession session;
};

void BM_Paint2DStartScreen(benchmark::State& state) {
    StartScreen game;
    engine::DrawList2D list;
    const engine::Vector2 screen{720, 1280};
    for (auto _ : state) {
        engine::Paint2D(engine::SceneManager::Active(), list, screen);
        benchmark::DoNotOptimize(list.Items().data());
    }
    state.counters["items"] = static_cast<double>(list.Items().size());
}
BENCHMARK(BM_Paint2DStartScreen)->Unit(benchmark::kMicrosecond);

void BM_UiRaycastStartScreen(benchmark::State& state) {
    StartScreen game;
    engine::EventSystem* events = engine::EventSystem::current();
    if (!events) {
        state.SkipWithError("the scene has no event system");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(events->Raycast({360, 330}));
}
BENCHMARK(BM_UiRaycastStartScreen)->Unit(benchmark::kMicrosecond);

}  // namespace
