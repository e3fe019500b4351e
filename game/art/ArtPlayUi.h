// ArtPlayUi: the pictures of the play screen, the tutorial and the consent screen, painted in
// code: the combo counter's burst, the progress bar and its level badges, the tutorial's
// pictured steps with their glow, ball, pointing hand and popup star, the consent screen's
// card, slider, switch and buttons. Bright, soft toy colours; shapes are rasterised from
// signed distances with a soft one-pixel edge, and pictures built from the shared screen art
// (ArtUi) reuse its candy buttons, cards and discs.
//
// Each sprite is painted once per process and shared (the pixels never change), so building
// the scene again (a test, a data wipe) does not paint it again. Sizes are texture pixels;
// the screens draw them at about that size on the 720x1280 reference.
#pragma once

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"
#include "game/art/Palette.h"

namespace ArtPlayUi {

using engine::Color;
using engine::SpritePtr;

// ---- play screen -----------------------------------------------------------------------
// A twelve-pointed burst in sunny orange with a white rim, behind the combo counter.
SpritePtr Burst();
// The progress bar: a rounded track (white, see-through) and its fill (gold with a gloss).
SpritePtr BarTrack();
SpritePtr BarFill();
// A round badge for the level numbers at the bar's ends, in `colour` with a white ring.
SpritePtr Badge(Color colour);
// The round resume button in green with a play triangle.
SpritePtr ResumeButton();

// ---- tutorial --------------------------------------------------------------------------
// A pictured step: a rounded slab in `colour`, lighter on top with a darker lip.
SpritePtr StepSlab(Color colour);
// The glow round a step while the ball stands on it (sun yellow; the image's alpha fades it).
SpritePtr StepGlow();
// The pictured ball: a round smiling face.
SpritePtr Ball();
// A soft shadow under the ball.
SpritePtr Shadow();
// A cartoon hand pointing up with a sky-blue cuff.
SpritePtr Finger();
// The star behind a score popup.
SpritePtr PopupStar();
// The tutorial's see-through card behind the demonstration.
SpritePtr TutorialCard();

// ---- consent screen --------------------------------------------------------------------
// The full-screen sky gradient behind the consent card.
SpritePtr ConsentBackdrop();
// The cream card with a blue band at the top.
SpritePtr ConsentCard();
// A wide candy button in `colour`, w x h pixels.
SpritePtr Button(Color colour, int w, int h);
// The slider's track, its fill and its round handle.
SpritePtr SliderTrack();
SpritePtr SliderFill();
SpritePtr SliderHandle();
// The switch's body (green on, grey off; the image tints the white pill) and its knob.
SpritePtr SwitchBody();
SpritePtr SwitchKnob();
// A plain rounded cover, white (the image tints it), for a disabled button.
SpritePtr Cover(int w, int h);

// Forgets the painted sprites, so the next call paints them again (for the benchmark; sprites
// handed out before stay as they are).
void ForgetPainted();

}  // namespace ArtPlayUi
