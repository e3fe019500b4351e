// ArtBall: the balls of the catalogue. Each ball (group, index) has its own look: a main and
// a second colour, a pattern painted in vertex colours (stripes, spots, two halves or plain)
// and a small feature on top (ears, cat ears, horns, a hat, an antenna, a sprout). The looks
// come from the ball's place in the catalogue, spread round the colour wheel by the golden
// angle so that neighbours never look alike. The ball is centred on its model's origin with
// the catalogue's radius; the face looks along -z, towards the chasing camera, and the
// patterns leave that side plain.
#pragma once

#include "engine/core/Math.h"
#include "engine/render/MeshData.h"

namespace ArtBall {

enum class Pattern { Plain, Stripes, Spots, TwoTone };
enum class Feature { None, Ears, CatEars, Horns, Hat, Antenna, Sprout };

struct Look {
    engine::Color main;
    engine::Color second;
    Pattern pattern = Pattern::Plain;
    Feature feature = Feature::None;
    // The face's place on the ball: turned up (positive) or down about the ball's centre, in
    // degrees, so it stays on the surface; and how far apart its parts sit across it.
    float faceTilt = 0;
    float faceWidth = 1;
};

inline constexpr float kRadius = 0.5f;
// The direction the face looks.
inline constexpr engine::Vector3 kFront{0, 0, -1};

// The look of a ball of the catalogue; group and index outside it still give a look.
Look LookOf(int group, int ball);

// The body of a ball: the painted sphere and its feature, in one mesh.
engine::MeshData Body(const Look& look);
engine::MeshData Body(int group, int ball);

// One piece of a broken ball: a small faceted lump, white so that the material tints it.
engine::MeshData Piece();

}  // namespace ArtBall
