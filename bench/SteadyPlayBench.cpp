// One frame of the whole scene "Game" in steady endless play at the last stage's speed:
// headless, on an in-memory profile, the simulator's bot steering with its finger. What a
// tick of real play costs the game without drawing (the bounce, the landings and their
// effects, the gliding steps, the conveyor, the cameras, the bot's own look-ahead).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "apps/sim/AutoplayBot.h"
#include "engine/app/Loop.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/resources/Resources.h"
#include "engine/store/MemoryStore.h"
#include "engine/store/PlayerPrefs.h"
#include "game/flow/GameManager.h"
#include "game/profile/PlayerInfo.h"
#include "game/scene/GameScene.h"

namespace {

void BM_SteadyPlayFrame(benchmark::State& state) {
    engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    engine::PlayerPrefs::SetBackend(std::make_shared<engine::MemoryStore>());
    engine::Resources::ClearRoots();
    engine::Resources::AddRoot(std::string(BALLHOP_ASSETS_DIR) + "/Resources");
    engine::Random::InitState(7);
    engine::Time::Reset();
    GameScene::Register();
    engine::SceneManager::LoadScene(GameScene::kName);

    AutoplayBot bot;
    engine::InputFrame input;
    auto tick = [&] {
        input.Clear();
        bot.Fill(input);
        engine::Loop::Tick(input);
    };
    GameManager* gm = GameManager::Instance();
    for (int i = 0; i < 600 && gm->gameState != GameState::Start; ++i) tick();
    gm->SetM_GameStageType(GameStageType::normall);
    gm->Init();
    // Played up to the last stage row, where the speed stays at its top.
    const int lastRow = static_cast<int>(gm->gameStageList.infoList.size()) - 1;
    for (int i = 0; i < 60 * 60 * 30 && gm->NowLevel() < lastRow; ++i) tick();
    for (int i = 0; i < 60 * 20; ++i) tick();
    const int steps = PlayerInfo::Instance()->StepNum();
    if (gm->gameState != GameState::Play || gm->NowLevel() != lastRow) {
        state.SkipWithError("the bot did not reach the last stage alive");
    } else {
        for (auto _ : state) tick();
        if (gm->gameState != GameState::Play)
            state.SkipWithError("the bot died during the benchmark");
        state.counters["speed"] = gm->Speed();
        state.counters["landings"] = PlayerInfo::Instance()->StepNum() - steps;
        state.counters["objects"] =
            static_cast<double>(engine::SceneManager::Active()->Objects().size());
    }
    engine::SceneManager::Unload();
    engine::PlayerPrefs::SetBackend(nullptr);
    engine::Log::SetSink({});
}
BENCHMARK(BM_SteadyPlayFrame);

}  // namespace
