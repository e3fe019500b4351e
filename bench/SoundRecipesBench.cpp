// Synthesising every sound of the game, as the scene does once when a sound backend is
// installed: the music's 32 seconds and the short clips at the lengths the game gives them.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/audio/AudioClip.h"
#include "game/audio/SoundRecipes.h"

namespace {

float LengthOf(std::string_view name) {
    if (name == "1. Funky Road_loop") return 32.0f;
    if (name == "1007_Switch (9)") return 0.15f;
    if (name == "Pop (6)") return 0.25f;
    if (name == "拾取宝石2") return 0.4f;
    return 0.6f;
}

void BM_SynthesiseAllSounds(benchmark::State& state) {
    for (auto _ : state) {
        std::size_t samples = 0;
        for (std::string_view name : SoundRecipes::Names()) {
            engine::AudioClip clip{std::string(name), LengthOf(name)};
            SoundRecipes::Synthesise(clip);
            samples += clip.samples.size();
        }
        benchmark::DoNotOptimize(samples);
    }
}
BENCHMARK(BM_SynthesiseAllSounds)->Unit(benchmark::kMillisecond);

void BM_SynthesiseMusic(benchmark::State& state) {
    for (auto _ : state) {
        engine::AudioClip clip{"1. Funky Road_loop", 32.0f};
        SoundRecipes::Synthesise(clip);
        benchmark::DoNotOptimize(clip.samples.data());
    }
}
BENCHMARK(BM_SynthesiseMusic)->Unit(benchmark::kMillisecond);

}  // namespace
