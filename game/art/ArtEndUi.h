// ArtEndUi: the pictures of the screens that end a run (game over, level cleared, the two
// revive offers), painted in code: the dimmed backdrop, the cards, the pill and round
// buttons, the countdown ring, the new-best star, the gem, crown, play and video icons and the
// heart of the revive offer. Bright, soft colours with a lighter top and a darker lip at the
// bottom, like toy plastic.
//
// Each picture is painted once per process and shared (the pixels never change), so building
// the scene again (a test, a data wipe) does not paint them again. Shapes are painted with
// ArtPaint's analytic edges at about the size the screens show them on the 720x1280 reference.
#pragma once

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"
#include "game/art/Palette.h"

namespace ArtEndUi {

using engine::Color;
using engine::SpritePtr;

// A few pixels of a see-through deep blue: drawn over the whole screen it dims the game.
SpritePtr Backdrop();
// The cream card with a soft border, rounded corners and a coloured band at the top.
SpritePtr Card(Color band);
// A wide rounded button of the given colour (top lighter, lip darker), shown at 2w x 2h on
// the reference and painted at that size.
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

// Forgets the painted sprites, so the next call paints them again (for the benchmark; sprites
// handed out before stay as they are).
void ForgetPainted();

}  // namespace ArtEndUi
