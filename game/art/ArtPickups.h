// ArtPickups: the things a step carries. Each sits on its carrier's origin, which floats a
// little above the step's top: the gem (a faceted diamond), the combo point (a golden star
// facing the camera), the colour point (a rainbow ball), the trap (a plate of spikes) and the
// finish flag (a checkered banner on two poles, as wide as a step).
#pragma once

#include "engine/render/MeshData.h"

namespace ArtPickups {

// How far below its carrier's origin the step's top is; the trap and the flag stand on it.
inline constexpr float kGround = 0.15f;

engine::MeshData Gem();
engine::MeshData ComboPoint();
engine::MeshData ColorPoint();
engine::MeshData Trap();
engine::MeshData Flag();

}  // namespace ArtPickups
