// ArtSign: the pictures of the daily sign-in calendar, painted with ArtPaint like the rest of
// the screens' art: the mystery ball (a glossy grape ball with a question mark), the ribbon
// the calendar's title sits on, and the stamp of a signed day.
#pragma once

#include "engine/core/Math.h"
#include "engine/render/TextureData.h"

namespace ArtSign {

// The mystery ball, in a size x size square.
engine::TextureData MysteryBallPixels(int size);
// A ribbon banner with folded tails, width x height, in the given colour.
engine::TextureData RibbonPixels(int width, int height, const engine::Color& colour);
// The signed day's stamp: a green disc with a white rim and a tick.
engine::TextureData StampPixels(int size);

}  // namespace ArtSign
