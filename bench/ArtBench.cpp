// Start-up cost of the generated art: all of it (every ball of the catalogue, the face, the
// six step skins with their textures, the pickups, the twelve scenery pieces and the sky), and
// each kind on its own so a slow generator shows. The whole set must stay well under 100 ms.
// The step's score digits and combo words, painted from the font, are measured on their own.
#include <benchmark/benchmark.h>

#include <iterator>

#include "engine/render/Font.h"
#include "game/art/ArtBall.h"
#include "game/art/ArtFace.h"
#include "game/art/ArtPickups.h"
#include "game/art/ArtScenery.h"
#include "game/art/ArtSky.h"
#include "game/art/ArtSprites.h"
#include "game/art/ArtStep.h"
#include "game/scene/GameScene.h"

namespace {

std::size_t Balls() {
    std::size_t vertices = 0;
    for (int g = 0; g < static_cast<int>(std::size(GameScene::kGroupSizes)); ++g)
        for (int b = 0; b < GameScene::kGroupSizes[g]; ++b)
            vertices += ArtBall::Body(g, b).VertexCount();
    vertices += ArtBall::Piece().VertexCount();
    return vertices;
}

std::size_t Face() {
    return ArtFace::Eyes().VertexCount() + ArtFace::Mouth().VertexCount() +
           ArtFace::Blush().VertexCount() + ArtFace::Tear(-1).VertexCount() +
           ArtFace::Tear(1).VertexCount() + ArtFace::PoutLips().VertexCount();
}

std::size_t Steps() {
    std::size_t size = 0;
    for (int s = 0; s < ArtStep::kSkins; ++s)
        size += ArtStep::Mesh(s).VertexCount() + ArtStep::Texture(s).pixels.size() / 4;
    return size;
}

std::size_t Pickups() {
    return ArtPickups::Gem().VertexCount() + ArtPickups::ComboPoint().VertexCount() +
           ArtPickups::ColorPoint().VertexCount() + ArtPickups::Trap().VertexCount() +
           ArtPickups::Flag().VertexCount();
}

std::size_t Scenery() {
    std::size_t vertices = 0;
    for (int t = 0; t < 3; ++t)
        for (int p = 0; p < ArtScenery::kPiecesPerTheme; ++p)
            vertices += ArtScenery::Piece(static_cast<ArtScenery::Theme>(t), p).VertexCount();
    return vertices;
}

std::size_t Sky() {
    return ArtSky::Dome().VertexCount() + ArtSky::Gradient().pixels.size() / 4;
}

template <std::size_t (*Make)()>
void BM_Art(benchmark::State& state) {
    std::size_t made = 0;
    for (auto _ : state) {
        made = Make();
        benchmark::DoNotOptimize(made);
    }
    state.counters["vertices+texels"] = static_cast<double>(made);
}

// The step's score digits and combo words, painted from the font (the shared copies are made
// once; this paints a fresh set each time).
std::size_t Sprites() {
    const ArtSprites::Set set = ArtSprites::Paint(
        engine::Font::kBoldPath, {"fabulous", "fantasy", "great", "perfect", "wonderful"});
    std::size_t texels = 0;
    for (const auto& s : set.digits) texels += s->texture->data->pixels.size() / 4;
    for (const auto& s : set.words) texels += s->texture->data->pixels.size() / 4;
    return texels;
}

std::size_t All() {
    return Balls() + Face() + Steps() + Pickups() + Scenery() + Sky();
}

}  // namespace

BENCHMARK(BM_Art<All>)->Name("BM_ArtAll")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Art<Balls>)->Name("BM_ArtBalls")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Art<Face>)->Name("BM_ArtFace")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Art<Steps>)->Name("BM_ArtSteps")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Art<Pickups>)->Name("BM_ArtPickups")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Art<Scenery>)->Name("BM_ArtScenery")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Art<Sky>)->Name("BM_ArtSky")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Art<Sprites>)->Name("BM_ArtStepSprites")->Unit(benchmark::kMillisecond);
