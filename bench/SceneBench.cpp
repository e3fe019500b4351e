// One frame of the whole scene "Game", headless, on an in-memory profile: what the game
// itself costs per tick, without drawing.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/app/Loop.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/resources/Resources.h"
#include "engine/store/MemoryStore.h"
#include "engine/store/PlayerPrefs.h"
#include "game/scene/GameScene.h"

namespace {

void LoadGame() {
    engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    engine::PlayerPrefs::SetBackend(std::make_shared<engine::MemoryStore>());
    engine::Resources::ClearRoots();
    engine::Resources::AddRoot(std::string(BALLHOP_ASSETS_DIR) + "/Resources");
    engine::Random::InitState(1);
    engine::Time::Reset();
    GameScene::Register();
    engine::SceneManager::LoadScene(GameScene::kName);
}

void UnloadGame() {
    engine::SceneManager::Unload();
    engine::PlayerPrefs::SetBackend(nullptr);
    engine::Log::SetSink({});
}

// Steady frames on the start screen, after the run's set-up (the timers tick meanwhile).
void BM_SceneFrame(benchmark::State& state) {
    LoadGame();
    engine::InputFrame input;
    for (int i = 0; i < 120; ++i) engine::Loop::Tick(input);
    for (auto _ : state) {
        engine::Loop::Tick(input);
    }
    state.counters["objects"] =
        static_cast<double>(engine::SceneManager::Active()->Objects().size());
    UnloadGame();
}
BENCHMARK(BM_SceneFrame);

// Building the whole scene, as at launch and after deleting all data.
void BM_SceneLoad(benchmark::State& state) {
    for (auto _ : state) {
        LoadGame();
        engine::InputFrame input;
        engine::Loop::Tick(input);
        UnloadGame();
    }
}
BENCHMARK(BM_SceneLoad)->Unit(benchmark::kMicrosecond);

}  // namespace
