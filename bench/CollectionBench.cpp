// The collection screen on the real scene "Game", headless, with the renderer's CPU half
// (RenderPlan) planning every frame as the window would draw it, so the four ball groups'
// icon cameras and their render passes are in it:
//
// BM_CollectionOpen: from the start screen, the "Balls" raise to the end of the slide-in
// (about 45 frames), each frame ticked, painted and planned, every ball drawn into its
// group's icon texture; closing again is not timed.
// BM_CollectionFrame: one frame (tick, paint, plan) with the collection open.
// Counters: render passes (cameras) and draw calls per frame.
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
#include "game/ui/CollectPanel.h"
#include "game/ui/UIManager.h"

namespace {

class CollectionGame {
public:
    CollectionGame()
        : session({
              .store = std::make_shared<engine::MemoryStore>(),
              .seed = 1,
              .log = apps::LogLines::None,
          }) {
        engine::Screen::width = 720;
        engine::Screen::height = 1280;
        for (int i = 0; i < 120; ++i) Frame();
    }
    void Frame() {
        input.Clear();
        session.Tick(input);
        engine::Paint2D(engine::SceneManager::Active(), list, {720, 1280});
        plan.Build(*engine::SceneManager::Active(), list, 720, 1280);
    }
    static void Raise(UIPanelType type) { UIManager::Instance()->UIStateEvent.Invoke(type); }
    static bool Open() {
        const CollectPanel* panel = CollectPanel::Instance();
        return panel->IsOnScreen() && !panel->IsPlaying();
    }
    static bool Closed() {
        const CollectPanel* panel = CollectPanel::Instance();
        return !panel->IsOnScreen() && !panel->IsPlaying();
    }

    engine::glfw_gl::RenderPlan plan;

private:
    apps::GameSession session;
    engine::InputFrame input;
    engine::DrawList2D list;
};

void BM_CollectionOpen(benchmark::State& state) {
    CollectionGame game;
    double passes = 0;
    for (auto _ : state) {
        CollectionGame::Raise(UIPanelType::CollectPanel);
        for (int i = 0; i < 600 && !CollectionGame::Open(); ++i) game.Frame();
        passes += game.plan.LastStats().cameras;
        state.PauseTiming();
        CollectionGame::Raise(UIPanelType::StartPanel);
        for (int i = 0; i < 600 && !CollectionGame::Closed(); ++i) game.Frame();
        state.ResumeTiming();
    }
    state.counters["cameras"] = passes / static_cast<double>(state.iterations());
}

void BM_CollectionFrame(benchmark::State& state) {
    CollectionGame game;
    CollectionGame::Raise(UIPanelType::CollectPanel);
    for (int i = 0; i < 600 && !CollectionGame::Open(); ++i) game.Frame();
    if (!CollectionGame::Open()) {
        state.SkipWithError("the collection did not open");
        return;
    }
    double cameras = 0, drawCalls = 0;
    for (auto _ : state) {
        game.Frame();
        cameras += game.plan.LastStats().cameras;
        drawCalls += game.plan.LastStats().drawCalls;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["cameras"] = cameras / n;
    state.counters["drawCalls"] = drawCalls / n;
}

}  // namespace

BENCHMARK(BM_CollectionOpen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CollectionFrame)->Unit(benchmark::kMicrosecond);
#endif
