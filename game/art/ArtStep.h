// ArtStep: the six step skins. Each is a rounded platform the size of a step (its top face at
// the step's origin, the body below it) and a small tiled texture for its top: candy stripes,
// a mint check, polka dots, lemon waves, lavender tiles and orange rings, each framed in white
// so a step reads as one soft slab from far away.
#pragma once

#include "engine/render/MeshData.h"
#include "engine/render/TextureData.h"

namespace ArtStep {

inline constexpr int kSkins = 6;
inline constexpr int kTextureSize = 64;

// Skin numbers outside 0..kSkins-1 wrap round.
engine::MeshData Mesh(int skin);
engine::TextureData Texture(int skin);

}  // namespace ArtStep
