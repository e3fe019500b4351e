// One frame of the whole scene "Game" in steady endless play at the last stage's speed:
// headless, on an in-memory profile, the autoplay bot steering with its finger. What a
// tick of real play costs the game without drawing (the bounce, the landings and their
// effects, the gliding steps, the conveyor, the cameras, the bot's own look-ahead).
#include <benchmark/benchmark.h>

#include <memory>

#include "apps/common/GameSession.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/store/MemoryStore.h"
#include "game/flow/GameManager.h"
#include "game/profile/PlayerInfo.h"

namespace {

void BM_SteadyPlayFrame(benchmark::State& state) {
    apps::GameSession session({
        .store = std::make_shared<engine::MemoryStore>(),
        .seed = 7,
        .log = apps::LogLines::None,
        .autoplay = AutoplayBot::Options{},
    });
    engine::InputFrame input;
    auto tick = [&] {
        input.Clear();
        session.Tick(input);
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
}
BENCHMARK(BM_SteadyPlayFrame);

}  // namespace
