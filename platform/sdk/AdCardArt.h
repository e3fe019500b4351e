// AdCardArt: the shapes the ad overlay is drawn with, on the engine's 2D list: rounded
// rectangles, discs, candy pills, the countdown ring and vertical gradients, in the colours of
// the game's palette.
//
// platform/ sits under game/, so the game's art toolkit is out of reach; the few shapes the
// ad cards need are made here from three small white textures, baked on the first Paint (a
// headless run never paints, so it never bakes them):
//   disc  a soft-edged white disc; its quarters are the rounded corners, its halves the
//         pills' ends
//   ring  a white ring, drawn as a clockwise pie from the top for the countdown
//   ramp  white whose alpha rises from the bottom row to the top one: laid over a plain
//         rectangle in another colour it makes a vertical gradient
// Each shape is a handful of quads that do not overlap, so see-through colours blend once.
// Positions are screen pixels, origin bottom-left. Main thread only.
#pragma once

#include "engine/core/Math.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/Texture.h"

namespace platform::sdk {

// The game's palette (the values of the game's own, which platform/ cannot include), and
// the few colours of the ads' own.
namespace adcolour {
using engine::Color;
inline constexpr Color SkyDeep{0.20f, 0.50f, 0.90f, 1};
inline constexpr Color Sky{0.36f, 0.72f, 0.98f, 1};
inline constexpr Color Azure{0.20f, 0.63f, 1.00f, 1};
inline constexpr Color Aqua{0.30f, 0.78f, 0.95f, 1};
inline constexpr Color Gem{0.25f, 0.85f, 1.00f, 1};
inline constexpr Color Mint{0.30f, 0.85f, 0.62f, 1};
inline constexpr Color Leaf{0.32f, 0.81f, 0.38f, 1};
inline constexpr Color Sun{1.00f, 0.80f, 0.20f, 1};
inline constexpr Color Amber{1.00f, 0.70f, 0.18f, 1};
inline constexpr Color Orange{1.00f, 0.58f, 0.22f, 1};
inline constexpr Color Coral{1.00f, 0.42f, 0.45f, 1};
inline constexpr Color Pink{1.00f, 0.55f, 0.75f, 1};
inline constexpr Color Grape{0.62f, 0.45f, 0.95f, 1};
inline constexpr Color Lilac{0.72f, 0.55f, 1.00f, 1};
inline constexpr Color Cream{1.00f, 0.97f, 0.90f, 1};
inline constexpr Color Mist{0.86f, 0.88f, 0.95f, 1};
inline constexpr Color White{1, 1, 1, 1};
inline constexpr Color Ink{0.22f, 0.20f, 0.36f, 1};
inline constexpr Color SoftInk{0.45f, 0.48f, 0.64f, 1};
inline constexpr Color Frost{1, 1, 1, 0.55f};
inline constexpr Color ScoreOutline{0.16f, 0.18f, 0.36f, 0.85f};
}  // namespace adcolour

class AdCardArt {
public:
    AdCardArt() = default;
    AdCardArt(const AdCardArt&) = delete;
    AdCardArt& operator=(const AdCardArt&) = delete;

    // A rectangle with corners of `radius` (at most half its shorter side). `clip` as a draw
    // item's (width 0: none).
    void RoundRect(engine::DrawList2D& list, const engine::Rect& r, float radius,
                   const engine::Color& colour, const engine::Rect& clip = {});
    void Disc(engine::DrawList2D& list, engine::Vector2 centre, float radius,
              const engine::Color& colour, const engine::Rect& clip = {});
    // The game's candy button as a pill: a darker lip along the bottom, the face lighter
    // towards the top, a gloss over its upper half.
    void CandyPill(engine::DrawList2D& list, const engine::Rect& r, const engine::Color& colour);
    // The ring of a countdown: `share` (0 to 1) of it, clockwise from the top.
    void Ring(engine::DrawList2D& list, engine::Vector2 centre, float radius,
              const engine::Color& colour, float share);
    // `bottom` at the rectangle's lower edge to `top` at its upper edge.
    void Gradient(engine::DrawList2D& list, const engine::Rect& r, const engine::Color& bottom,
                  const engine::Color& top, const engine::Rect& clip = {});

    // Whether the textures have been made (the first shape drawn makes them).
    bool Baked() const { return disc.data != nullptr; }

private:
    void Bake();

    engine::Texture disc{"ad card disc"};
    engine::Texture ring{"ad card ring"};
    engine::Texture ramp{"ad card ramp"};
};

}  // namespace platform::sdk
