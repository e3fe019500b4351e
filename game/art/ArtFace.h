// ArtFace: the cartoon face every ball wears, as flat decals lying just above the ball's
// surface on its front (ArtBall::kFront). The eyes and the mouth are strips of quads along
// their width, so every shape (round eyes, squeezed "> <" eyes, smiling arches, a closed blink;
// smiles, a pout, an "O") is the same strip bent another way; each blend shape holds the
// deltas from the base to that bend.
//
// Eye shapes: 0 squeezed "> <", 1 half shut and flat on top, 2 smiling arches, 3 wide open,
// 4 closed (the blink). The base eyes are round with a white glint.
// Mouth shapes: 0 pout (a frown), 1 flat line, 2 round "O" of surprise (its weight may run
// past 100 and the O grows), 3 wide open laugh, 4 the small closed smile of the normal face.
// The base mouth is an open smile.
#pragma once

#include "engine/render/MeshData.h"

namespace ArtFace {

inline constexpr int kEyeShapes = 5;
inline constexpr int kMouthShapes = 5;

engine::MeshData Eyes();
engine::MeshData Mouth();
// The blush on both cheeks.
engine::MeshData Blush();
// A tear under one eye; side -1 is the ball's left as the camera sees it, +1 its right.
engine::MeshData Tear(float side);
// Puckered lips standing out where the mouth is.
engine::MeshData PoutLips();

}  // namespace ArtFace
