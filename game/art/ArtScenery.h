// ArtScenery: the land the track floats over, four pieces for each theme (mountain, forest,
// sea). A piece is a strip kLength long from its origin along +z, as wide as the view: a ground
// (or water) sheet well below the steps and things standing on both sides, leaving a clear lane
// down the middle for the track. Each piece of a theme is scattered from its own seed, so the
// four never repeat one another on the conveyor.
#pragma once

#include "engine/render/MeshData.h"

namespace ArtScenery {

enum class Theme { Mountain = 0, Forest = 1, Sea = 2 };

inline constexpr int kPiecesPerTheme = 4;
inline constexpr float kLength = 60.0f;
inline constexpr float kHalfWidth = 45.0f;
inline constexpr float kLane = 5.0f;  // nothing stands closer to the track than this
inline constexpr float kGroundY = -8.0f;

engine::MeshData Piece(Theme theme, int index);

}  // namespace ArtScenery
