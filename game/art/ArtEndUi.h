// ArtEndUi: the pictures of the screens that end a run (game over, level cleared, the two
// revive offers), painted in code: the dimmed backdrop, the cards, the pill and round
// buttons, the countdown ring, the new-best star, the gem, crown, play and video icons and the
// heart of the revive offer. Bright, soft colours with a lighter top and a darker lip at the
// bottom, like toy plastic.
//
// Each picture is painted once per process and shared (the pixels never change), so building
// the scene again (a test, a data wipe) does not paint them again. Shapes are antialiased by
// sampling each pixel 4 x 4 times. Sizes are texture pixels; the screens draw them at about
// twice that on the 720x1280 reference.
#pragma once

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

namespace ArtEndUi {

using engine::Color;
using engine::SpritePtr;

// A few pixels of a see-through deep blue: drawn over the whole screen it dims the game.
SpritePtr Backdrop();
// The cream card with a soft border, rounded corners and a coloured band at the top.
SpritePtr Card(Color band);
// A wide rounded button of the given colour (top lighter, lip darker); w x h pixels.
SpritePtr Pill(Color colour, int w, int h);
// A round button.
SpritePtr Disc(Color colour);
// The countdown ring (white; the image tints it), drawn with a radial fill.
SpritePtr Ring();
// The faint track under the countdown ring.
SpritePtr RingTrack();
// A golden five-pointed star with a dark outline: the new-best marker.
SpritePtr Star();
// A gem, a crown, a play triangle, a video camera, a heart with a smile.
SpritePtr Gem();
SpritePtr Crown();
SpritePtr Play();
SpritePtr Video();
SpritePtr Heart();
// Round confetti dot (white; tinted by the image).
SpritePtr Dot();

// The palette the end screens share.
namespace Palette {
inline constexpr Color kAgain{0.20f, 0.63f, 1.00f, 1};       // sky blue
inline constexpr Color kWatch{1.00f, 0.66f, 0.16f, 1};       // sunny orange
inline constexpr Color kContinue{0.32f, 0.82f, 0.36f, 1};    // leaf green
inline constexpr Color kShare{0.62f, 0.45f, 0.95f, 1};       // lilac
inline constexpr Color kBandOver{1.00f, 0.42f, 0.45f, 1};    // coral: game over
inline constexpr Color kBandRevive{0.30f, 0.78f, 0.95f, 1};  // aqua: first offer
inline constexpr Color kBandLast{1.00f, 0.55f, 0.25f, 1};    // tangerine: second offer
inline constexpr Color kBandClear{0.45f, 0.85f, 0.40f, 1};   // green: level cleared
inline constexpr Color kInk{0.22f, 0.25f, 0.40f, 1};         // text on the card
inline constexpr Color kSoftInk{0.45f, 0.50f, 0.66f, 1};     // quiet text
inline constexpr Color kGold{1.00f, 0.82f, 0.20f, 1};
}  // namespace Palette

}  // namespace ArtEndUi
