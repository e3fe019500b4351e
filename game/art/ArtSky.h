// ArtSky: the sky behind everything: a vertical gradient texture (v = 0 at the horizon, warm
// and pale, v = 1 overhead, clear blue) and a large dome to wear it, seen from inside.
#pragma once

#include "engine/render/MeshData.h"
#include "engine/render/TextureData.h"

namespace ArtSky {

inline constexpr float kDomeRadius = 400.0f;

engine::TextureData Gradient();
// A sphere round the origin, facing inwards, with v running from the horizon up (0 below it).
engine::MeshData Dome();

}  // namespace ArtSky
