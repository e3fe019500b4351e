// The UI's per-frame costs on the real scene "Game": painting the canvases into the frame's
// 2D list (every drawn frame, on the start screen with its panels parked around it) and one
// hit test (every finger that goes down, and every move of a finger holding a button).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/app/Loop.h"
#include "engine/app/Paint2D.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/DrawList2D.h"
#include "engine/resources/Resources.h"
#include "engine/store/MemoryStore.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/EventSystem.h"
#include "game/scene/GameScene.h"

namespace {

void LoadStartScreen() {
    engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    engine::PlayerPrefs::SetBackend(std::make_shared<engine::MemoryStore>());
    engine::Resources::ClearRoots();
    engine::Resources::AddRoot(std::string(BALLHOP_ASSETS_DIR) + "/Resources");
    engine::Random::InitState(1);
    engine::Time::Reset();
    GameScene::Register();
    engine::SceneManager::LoadScene(GameScene::kName);
    engine::InputFrame input;
    for (int i = 0; i < 120; ++i) engine::Loop::Tick(input);
}

void Unload() {
    engine::SceneManager::Unload();
    engine::PlayerPrefs::SetBackend(nullptr);
    engine::Log::SetSink({});
}

void BM_Paint2DStartScreen(benchmark::State& state) {
    LoadStartScreen();
    engine::DrawList2D list;
    const engine::Vector2 screen{720, 1280};
    for (auto _ : state) {
        engine::Paint2D(engine::SceneManager::Active(), list, screen);
        benchmark::DoNotOptimize(list.Items().data());
    }
    state.counters["items"] = static_cast<double>(list.Items().size());
    Unload();
}
BENCHMARK(BM_Paint2DStartScreen)->Unit(benchmark::kMicrosecond);

void BM_UiRaycastStartScreen(benchmark::State& state) {
    LoadStartScreen();
    engine::EventSystem* events = engine::EventSystem::current();
    if (!events) {
        state.SkipWithError("the scene has no event system");
        Unload();
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(events->Raycast({360, 330}));
    Unload();
}
BENCHMARK(BM_UiRaycastStartScreen)->Unit(benchmark::kMicrosecond);

}  // namespace
