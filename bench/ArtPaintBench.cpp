// Start-up cost of the screens' painted art: every picture the home, play and end screens
// paint when the scene is built (the cards, candy buttons, discs, icons and pictures of the
// home screens at the sizes their builder asks for, and every sprite of the play, tutorial,
// consent and end screens), painted once per iteration on one thread, as the browser does.
// The whole set should stay within 40 ms.
#include <benchmark/benchmark.h>

#include <cstddef>

#include "game/art/ArtEndUi.h"
#include "game/art/ArtPlayUi.h"
#include "game/art/ArtUi.h"

namespace {

using engine::Color;
using engine::TextureData;

// What the home screens' builder paints, with the sizes and colours it asks for (taken from a
// build of the scene); each row is painted `count` times, as the builder does.
enum class Kind { Card, Candy, Disc, Icon, Gem, Gift, Sparkle, FaceBall, Gradient, Glow };
// One row of the home table, shared by all kinds, so a field means what PaintCall passes it as.
// Rows are filled by position: changing the order of the fields would change what existing rows
// paint, often without a compile error, since the numbers convert.
struct Call {
    Kind kind;
    // Only Card, Candy and Gradient read both w and h as a size. Disc, Gem, Gift, Sparkle,
    // FaceBall and Glow read w alone, so their h merely repeats it.
    int count, w, h;
    // Read by Card and Candy only. Disc and Gradient rows still write a 0 here to reach the
    // colours that follow.
    float radius = 0;
    Color fill = Color::white();
    // The outline of a Card or Disc, but for a Gradient the second of its two colours. A Candy
    // row's border is never read.
    Color border = Color::clear();
    // Card alone reads lip; borderWidth also goes to Disc.
    float borderWidth = 0, lip = 0;
};

// These colours are not the home table's alone: Play paints step slabs with kSky, kMint, kGrape
// and kOrange, and End a pill with kGrape, so changing one alters those measurements too.
constexpr Color kCream{1, 0.97f, 0.9f, 1};
constexpr Color kCoral{1, 0.42f, 0.45f, 1};
constexpr Color kMint{0.3f, 0.85f, 0.62f, 1};
constexpr Color kSun{1, 0.8f, 0.2f, 1};
constexpr Color kGrape{0.62f, 0.45f, 0.95f, 1};
constexpr Color kSky{0.36f, 0.72f, 0.98f, 1};
constexpr Color kOrange{1, 0.58f, 0.22f, 1};
constexpr Color kRing{1, 1, 1, 0.9f};

// As an example, {Card, 2, 560, 640, 36, kCream, white, 6, 14} paints two 560 by 640 cards of
// radius 36, with a white border 6 wide and a lip of 14. Shorter rows take the defaults of Call:
// no border, no lip, white fill.
const Call kHome[] = {
    {Kind::Card, 10, 104, 76, 26, {0.7f, 0.7f, 0.76f, 1}},
    {Kind::Card, 5, 600, 120, 30, {1, 1, 1, 0.92f}},
    {Kind::Card, 4, 290, 70, 35, {1, 1, 1, 0.25f}},
    {Kind::Card, 2, 560, 640, 36, kCream, Color::white(), 6, 14},
    {Kind::Card, 1, 620, 1000, 36, kCream, Color::white(), 6, 14},
    {Kind::Card, 1, 600, 760, 36, kCream, Color::white(), 6, 14},
    {Kind::Card, 1, 600, 600, 36, kCream, Color::white(), 6, 14},
    {Kind::Card, 1, 600, 560, 36, kCream, Color::white(), 6, 14},
    {Kind::Card, 1, 540, 104, 52, {1, 1, 1, 0.85f}},
    {Kind::Card, 1, 260, 80, 40, {0.1f, 0.12f, 0.3f, 0.55f}, {1, 1, 1, 0.8f}, 4},
    {Kind::Candy, 5, 104, 76, 26, kCoral},
    {Kind::Candy, 5, 104, 76, 26, kMint},
    {Kind::Candy, 4, 250, 96, 48, kMint},
    {Kind::Candy, 3, 96, 96, 48, kCoral},
    {Kind::Candy, 2, 600, 104, 52, kCoral},
    {Kind::Candy, 2, 600, 104, 52, kGrape},
    {Kind::Candy, 2, 250, 96, 48, kSun},
    {Kind::Candy, 2, 250, 96, 48, kCoral},
    {Kind::Candy, 1, 80, 80, 40, kCoral},
    {Kind::Candy, 1, 64, 64, 32, kMint},
    {Kind::Candy, 1, 400, 130, 65, kMint},
    {Kind::Candy, 1, 300, 96, 48, kSky},
    {Kind::Candy, 1, 262, 88, 44, kCoral},
    {Kind::Candy, 1, 262, 88, 44, kSky},
    {Kind::Candy, 1, 112, 112, 56, kCoral},
    {Kind::Candy, 1, 112, 112, 56, kGrape},
    {Kind::Candy, 1, 112, 112, 56, {0.38f, 0.78f, 0.3f, 1}},
    {Kind::Candy, 1, 112, 112, 56, kSky},
    {Kind::Candy, 1, 100, 100, 50, kOrange},
    {Kind::Candy, 1, 100, 100, 50, kMint},
    {Kind::Disc, 5, 80, 80, 0, {0.2f, 0.5f, 0.9f, 1}, kRing, 4.8f},
    {Kind::Disc, 3, 18, 18},
    {Kind::Disc, 1, 36, 36, 0, kCoral, Color::white(), 4},
    {Kind::Disc, 1, 150, 150, 0, kSun, kRing, 9},
    {Kind::Disc, 1, 150, 150, 0, {0.2f, 0.2f, 0.3f, 0.55f}},
    {Kind::Disc, 1, 120, 120, 0, kCoral, kRing, 7.2f},
    {Kind::Disc, 1, 104, 104, 0, kSun, kRing, 6.24f},
    {Kind::Disc, 1, 104, 104, 0, kGrape, kRing, 6.24f},
    // Icons: w is the icon's number, h its size.
    {Kind::Icon, 3, 7, 53},
    {Kind::Icon, 2, 8, 48},
    {Kind::Icon, 2, 6, 50},
    {Kind::Icon, 2, 21, 36},
    {Kind::Icon, 2, 15, 48},
    {Kind::Icon, 2, 14, 48},
    {Kind::Icon, 2, 10, 48},
    {Kind::Icon, 1, 6, 44},
    {Kind::Icon, 1, 5, 35},
    {Kind::Icon, 1, 4, 62},
    {Kind::Icon, 1, 3, 62},
    {Kind::Icon, 1, 2, 56},
    {Kind::Icon, 1, 19, 44},
    {Kind::Icon, 1, 19, 40},
    {Kind::Icon, 1, 18, 44},
    {Kind::Icon, 1, 18, 40},
    {Kind::Icon, 1, 17, 56},
    {Kind::Icon, 1, 16, 56},
    {Kind::Icon, 1, 15, 70},
    {Kind::Icon, 1, 11, 48},
    {Kind::Icon, 1, 1, 62},
    {Kind::Icon, 1, 0, 62},
    {Kind::Icon, 1, 21, 50},  // the consent screen's close cross
    {Kind::Gem, 2, 64, 64},
    {Kind::Gem, 1, 76, 76},
    {Kind::Gem, 1, 200, 200},
    {Kind::Gem, 1, 220, 220},
    {Kind::Gift, 1, 110, 110},
    {Kind::Gift, 1, 200, 200},
    {Kind::Sparkle, 5, 34, 34},
    {Kind::Sparkle, 1, 40, 40},
    {Kind::FaceBall, 2, 150, 150},
    {Kind::Gradient, 3, 8, 128, 0, kSky, kGrape},
    {Kind::Gradient, 1, 8, 64, 0, kSky, Color::white()},
    {Kind::Glow, 1, 200, 200},
};

// Turns a row into the matching ArtUi call, dropping the fields that kind does not use. The switch
// has no default, so compilers that check enum switches can point out a new Kind left without a
// case.
TextureData PaintCall(const Call& c) {
    switch (c.kind) {
        case Kind::Card:
            return ArtUi::Card(c.w, c.h, c.radius, c.fill, c.border, c.borderWidth, c.lip);
        case Kind::Candy:
            return ArtUi::CandyButton(c.w, c.h, c.radius, c.fill);
        case Kind::Disc:
            return ArtUi::Disc(c.w, c.fill, c.border, c.borderWidth);
        case Kind::Icon:
            // The cast is unchecked and ties the table to the numbering of ArtUi::Icon:
            // renumbering that enum makes the rows paint other icons without an error.
            return ArtUi::IconPixels(static_cast<ArtUi::Icon>(c.w), c.h);
        case Kind::Gem:
            return ArtUi::GemPixels(c.w);
        case Kind::Gift:
            return ArtUi::GiftPixels(c.w);
        case Kind::Sparkle:
            return ArtUi::SparklePixels(c.w);
        case Kind::FaceBall:
            return ArtUi::FaceBallPixels(c.w);
        case Kind::Gradient:
            return ArtUi::Gradient(c.w, c.h, c.fill, c.border);
        case Kind::Glow:
            return ArtUi::Glow(c.w);
    }
    // Reached only when kind matches no enumerator; it gives every path a return value.
    return TextureData(1, 1);
}

// Four entries of pixels make one texel. The sprite, its texture and the texture's data must all
// be set, as none is checked.
std::size_t Texels(const engine::SpritePtr& s) {
    return s->texture->data->pixels.size() / 4;
}

std::size_t Home() {
    std::size_t texels = 0;
    // Each repeat paints anew and its pixels are freed once counted, so a row with count 10 costs
    // ten full paintings.
    for (const Call& c : kHome)
        for (int i = 0; i < c.count; ++i) texels += PaintCall(c).pixels.size() / 4;
    return texels;
}

std::size_t Play() {
    // Must come before the first sprite is requested, so that each iteration pays for painting
    // instead of getting back sprites kept from the one before.
    ArtPlayUi::ForgetPainted();
    namespace P = ArtPlayUi;
    std::size_t texels = 0;
    // The braced list is built whole before the loop body first runs, so all 25 sprites are
    // painted up front and stay alive together until the loop ends.
    for (const auto& s : {P::Burst(),
                          P::BarTrack(),
                          P::BarFill(),
                          P::Badge({1, 0.45f, 0.48f, 1}),
                          P::Badge({0.38f, 0.66f, 1, 1}),
                          P::Badge(Color::white()),
                          P::ResumeButton(),
                          P::StepGlow(),
                          P::Ball(),
                          P::Shadow(),
                          P::Finger(),
                          P::PopupStar(),
                          P::TutorialCard(),
                          P::ConsentBackdrop(),
                          P::ConsentCard(),
                          P::SliderTrack(),
                          P::SliderFill(),
                          P::SliderHandle(),
                          P::SwitchBody(),
                          P::SwitchKnob(),
                          P::Cover(420, 120),
                          P::Button({0.32f, 0.8f, 0.4f, 1}, 420, 120),
                          P::Button({0.32f, 0.8f, 0.4f, 1}, 400, 110),
                          P::Button({0.7f, 0.72f, 0.8f, 1}, 400, 100),
                          P::Button({0.55f, 0.5f, 0.95f, 1}, 250, 80)})
        texels += Texels(s);
    // The second colour needs its type spelled out, because a bare brace list would stop the
    // compiler from deducing the list's element type.
    for (const Color& c : {kSky, Color{1, 0.55f, 0.75f, 1}, kMint, kGrape, kOrange})
        texels += Texels(P::StepSlab(c));
    return texels;
}

std::size_t End() {
    // Play's call clears only what ArtPlayUi keeps; the end screen's sprites need their own.
    ArtEndUi::ForgetPainted();
    namespace E = ArtEndUi;
    std::size_t texels = 0;
    // E::Play is a sprite of ArtEndUi, not the Play function above.
    for (const auto& s : {E::Backdrop(), E::Ring(), E::RingTrack(), E::Star(), E::Gem(), E::Crown(),
                          E::Play(), E::Video(), E::Heart(), E::Dot()})
        texels += Texels(s);
    const Color bands[] = {{1, 0.42f, 0.45f, 1},
                           {0.3f, 0.78f, 0.95f, 1},
                           {1, 0.55f, 0.25f, 1},
                           {0.45f, 0.85f, 0.4f, 1}};
    for (const Color& c : bands) texels += Texels(E::Card(c));
    const Color again{0.2f, 0.63f, 1, 1}, watch{1, 0.66f, 0.16f, 1}, go{0.32f, 0.82f, 0.36f, 1};
    texels += Texels(E::Pill(again, 230, 68)) + Texels(E::Pill(kGrape, 150, 46)) +
              Texels(E::Pill(watch, 230, 60)) + Texels(E::Pill(go, 230, 68));
    texels += Texels(E::Disc(go)) + Texels(E::Disc(watch));
    return texels;
}

// The three may run in any order within the sum; none uses another's result.
std::size_t All() {
    return Home() + Play() + End();
}

// The painter is a template argument, so each registration below gets its own instance of this
// loop.
template <std::size_t (*Make)()>
void BM_UiArt(benchmark::State& state) {
    std::size_t made = 0;
    for (auto _ : state) {
        made = Make();
        // Makes the compiler treat the count as used, so it cannot drop the painting as dead work.
        benchmark::DoNotOptimize(made);
    }
    // Holds the texels of the last iteration, not a sum over the run, so it does not grow with the
    // iteration count.
    state.counters["texels"] = static_cast<double>(made);
}

}  // namespace

// The figure to hold against the 40 ms limit; the three below show which screens the time goes to.
BENCHMARK(BM_UiArt<All>)->Name("BM_UiArtAll")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UiArt<Home>)->Name("BM_UiArtHome")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UiArt<Play>)->Name("BM_UiArtPlay")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UiArt<End>)->Name("BM_UiArtEnd")->Unit(benchmark::kMillisecond);
